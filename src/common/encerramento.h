// How a run ends: jobs ask the application to leave its message loop (the
// request takes effect once the current handler has returned) and report
// whether they ended on an error path. The exit status of the program is 0
// when the run did its job and 1 when it ended on an error path.
#pragma once

#include <QString>

// Asks the application to leave its message loop, from any thread.
void encerrarPrograma();
// Marks the run as failed (a job's error message box, an error result line).
void registrarFalha();
// Records the status of a line written to a result file: lines starting
// with "ERRO", "Erro" or "SMTP ERROR" mark the run as failed, any later
// line of another kind clears what an earlier result line marked.
void registrarLinhaRetorno(const QString& linha);
// 1 after a failure, else 0.
int codigoSaida();
// Forgets everything recorded (tests).
void reiniciarEncerramento();
