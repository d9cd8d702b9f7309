// Runs the real relatorios executable in a folder, unattended, and collects
// what it did: exit status, the MSG:/OPEN:/WINDOW: lines of standard error.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "support/impressao_qt.h"

struct ResultadoPrograma {
    int codigoSaida = -1;
    bool terminou = false;            // false: still running at the deadline, then killed
    bool encerradoPeloTeste = false;  // killed by the test after esperarLinha appeared
    QString saidaErro;                // standard error, UTF-8
    QString saida;                    // standard output
    QStringList linhas(const QString& prefixo) const;  // "MSG: " lines etc, prefix removed
};

// One step of a script of unattended commands: once a standard-error line
// starting with aguardar has appeared (after the line that released the
// previous step; "" for at once), comando is written to standard input.
struct PassoRoteiro {
    QString aguardar;
    QString comando;
};

struct OpcoesPrograma {
    QString pasta;     // current folder of the run
    QString programa;  // the executable; empty: the one this build made
    QStringList argumentos;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    int limiteMs = 60000;  // killed after this
    // When not empty: the run counts as done when a stderr line starting with
    // this text appears (for windows that stay open); the program is then killed.
    QString esperarLinha;
    // Commands driving the windows, as a person would (see PassoRoteiro).
    QList<PassoRoteiro> roteiro;
};

ResultadoPrograma executarPrograma(const OpcoesPrograma& opcoes);
// The executable this build made (its modules beside it).
QString programaDaCompilacao();
// Shorthand: run in pasta with arguments.
ResultadoPrograma executarPrograma(const QString& pasta, const QStringList& argumentos);
