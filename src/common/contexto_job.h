// What a job is handed when it runs: the program's arguments, the waiting
// window it reports through (none when the mode opens its own window) and
// the program's settings. Built once by the program entry; jobs read no
// process-wide state besides it. Main thread.
#pragma once

#include <QString>
#include <QStringList>

class JanelaEspera;

struct ContextoJob {
    // Arguments after the program name; argument 1 is the mode keyword.
    QStringList argumentos;
    // The waiting window while it runs the job; nullptr in window modes.
    JanelaEspera* janelaEspera = nullptr;
    // Argument n counted from 1, or "" when there are fewer.
    QString argumento(int n) const;
    // The setting nome (environment, relatorios.ini, built-in default).
    QString lerConfiguracao(const QString& nome) const;
};
