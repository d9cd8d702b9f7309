/*
 * Runs a Python FTP server as a child process and gives tests direct access to its files. The
 * constructor blocks until the script prints its port, so a test can connect as soon as the object
 * exists. File methods work on the scratch root on disk, not over FTP, while logins are counted
 * from the script's error output. A closed port and a silent listener stand in for servers that
 * refuse or never answer.
 */
#include "servidor_ftp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

ServidorFtp::ServidorFtp(bool somenteLeitura, bool paraNoEnvio) {
    QDir(raiz_.path()).mkpath(QStringLiteral("www/ftpclientes"));
    QStringList argumentos{QStringLiteral(RELATORIOS_TESTS_DIR "/ftp/servidor_ftp.py"),
                           raiz_.path(), QLatin1String(kUsuario), QLatin1String(kSenha)};
    if (somenteLeitura) {
        argumentos.append(QStringLiteral("--read-only"));
    }
    if (paraNoEnvio) {
        argumentos.append(QStringLiteral("--stall"));
    }
    processo_.start(QStringLiteral("/usr/bin/python3"), argumentos);
    if (!processo_.waitForStarted(10000)) {
        // ADD_FAILURE is used because the ASSERT macros return a value, which a constructor cannot
        // do; porta_ stays 0.
        ADD_FAILURE() << "servidor FTP não iniciou";
        return;
    }
    // Output may arrive in parts, so this waits for a whole line; it also ends when 10 s pass
    // without output or the process exits.
    while (!processo_.canReadLine() && processo_.waitForReadyRead(10000)) {
    }
    const QByteArray linha = processo_.readLine().trimmed();
    if (!linha.startsWith("PORT ")) {
        ADD_FAILURE() << "servidor FTP: " << linha.constData()
                      << processo_.readAllStandardError().constData();
        return;
    }
    // Skips the five characters of "PORT ", so "PORT 2121" gives 2121.
    porta_ = linha.mid(5).toInt();
}

ServidorFtp::~ServidorFtp() {
    processo_.kill();
    processo_.waitForFinished(5000);
}

QString ServidorFtp::caminho(const QString& remoto) const {
    return raiz_.filePath(remoto);
}

bool ServidorFtp::existe(const QString& remoto) const {
    return QFileInfo::exists(caminho(remoto));
}

QByteArray ServidorFtp::ler(const QString& remoto) const {
    QFile arquivo(caminho(remoto));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void ServidorFtp::gravar(const QString& remoto, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(caminho(remoto)).path());
    QFile arquivo(caminho(remoto));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

int ServidorFtp::logins() {
    processo_.waitForReadyRead(200);
    // Reading empties the pipe, so the text is kept in registro_ and the count covers the server's
    // whole life.
    registro_ += QString::fromUtf8(processo_.readAllStandardError());
    return static_cast<int>(registro_.count(QStringLiteral(" logged in")));
}

int portaFechada() {
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    return servidor.serverPort();  // closed again when servidor goes
}

// A listening socket that is never accepted from: with accepting paused the
// server leaves every connection in the system's queue, where clients wait
// for a greeting for ever.
ServidorMudo::ServidorMudo() {
    if (!servidor_.listen(QHostAddress::LocalHost)) {
        ADD_FAILURE() << "servidor mudo não iniciou: " << servidor_.errorString().toStdString();
        return;
    }
    servidor_.pauseAccepting();
}
