/*
 * Runs a Python script as a child process and reads back what it logs. The constructor blocks
 * until the script announces its port or fails the test, leaving porta_ empty. The readers open
 * registro.txt afresh at each call, so they show what has been logged so far.
 */
#include "simulador_modem.h"

#include <gtest/gtest.h>

#include <QFile>

SimuladorModem::SimuladorModem(const QStringList& opcoes) {
    processo_.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(RELATORIOS_TESTS_DIR "/sms/simulador_modem.py"),
                                pasta_.filePath(QStringLiteral("registro.txt"))} +
                        opcoes);
    if (!processo_.waitForStarted(10000)) {
        ADD_FAILURE() << "simulador de modem não iniciou";
        return;
    }
    // Output may arrive in pieces: wait until a whole line is buffered, or until 10 s pass with
    // nothing new.
    while (!processo_.canReadLine() && processo_.waitForReadyRead(10000)) {
    }
    const QByteArray linha = processo_.readLine().trimmed();
    if (!linha.startsWith("PORT ")) {
        ADD_FAILURE() << "simulador de modem: " << linha.constData()
                      << processo_.readAllStandardError().constData();
        return;
    }
    // "PORT /dev/pts/3" gives "/dev/pts/3".
    porta_ = QString::fromUtf8(linha.mid(5));
}

SimuladorModem::~SimuladorModem() {
    processo_.kill();
    // The script must be gone before pasta_, destroyed after processo_, removes its folder.
    processo_.waitForFinished(5000);
}

QStringList SimuladorModem::comandos() const {
    return registro(QStringLiteral("CMD "));
}

QStringList SimuladorModem::mensagens() const {
    return registro(QStringLiteral("SMS "));
}

QStringList SimuladorModem::registro(const QString& prefixo) const {
    QFile arquivo(pasta_.filePath(QStringLiteral("registro.txt")));
    QStringList linhas;
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return linhas;
    }
    for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
        if (linha.startsWith(prefixo)) {
            linhas.append(linha.mid(prefixo.size()));
        }
    }
    return linhas;
}
