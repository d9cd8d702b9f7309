// The FTP job's log .\logFtp.txt: one line per step, time-stamped, ANSI
// text with CR LF; restarted once it grows past one mebibyte. Stateless;
// main thread (the job's window).
#pragma once

#include <QString>

// The log file, relative to the current folder.
inline constexpr char kArquivoLogFtp[] = "logFtp.txt";

// Appends one line: date, time and texto, or texto alone (an empty line)
// when texto is blank. Throws ErroEntradaSaida.
void gravarLogFtp(const QString& texto);
