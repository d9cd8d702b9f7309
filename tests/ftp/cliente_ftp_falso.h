// An in-memory FTP server and client for unit tests of the upload job: the
// server's files and folders are maps, every command is recorded, and a
// test can make a connect, a store or a rename fail. One test, one thread.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include "platform/ftp/ftp_client.h"

class ClienteFtpFalso : public platform::FtpClient {
  public:
    QMap<QString, QByteArray> arquivos;  // remote path -> content
    QSet<QString> pastas;
    QStringList comandos;         // "CONNECT host", "MKD p", "STOR p", "DELE p", "RNFR a RNTO b"
    QSet<QString> hostsFora;      // connect() to these hosts fails
    QSet<QString> recusarEnvio;   // put() to these remote paths fails
    QSet<QString> recusarRenome;  // rename() from these remote paths fails
    platform::FtpOptions opcoes;

    void setOptions(const platform::FtpOptions& options) override { opcoes = options; }
    void setProgress(platform::FtpProgress* progress) override { progresso_ = progress; }
    bool connected() const override { return conectado_; }
    void disconnect() override { conectado_ = false; }

    void connect() override {
        comandos.append(QStringLiteral("CONNECT ") + opcoes.host);
        if (hostsFora.contains(opcoes.host)) {
            throw platform::ErroFtp(QStringLiteral("Could not resolve host: ") + opcoes.host);
        }
        conectado_ = true;
    }
    void makeDir(const QString& caminho) override {
        comandos.append(QStringLiteral("MKD ") + caminho);
        if (pastas.contains(caminho)) {
            throw platform::ErroFtp(QStringLiteral("550 exists"));
        }
        pastas.insert(caminho);
    }
    void put(const QString& local, const QString& remoto) override {
        comandos.append(QStringLiteral("STOR ") + remoto);
        if (recusarEnvio.contains(remoto)) {
            throw platform::ErroFtp(QStringLiteral("553 Could not create file."));
        }
        QFile arquivo(local);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            throw platform::ErroFtp(QStringLiteral("arquivo local ilegível: ") + local);
        }
        const QByteArray bytes = arquivo.readAll();
        if (progresso_ != nullptr) {
            progresso_->transferBegin(bytes.size());
            progresso_->transferBytes(bytes.size());
            progresso_->transferEnd();
        }
        arquivos.insert(remoto, bytes);
    }
    void deleteFile(const QString& remoto) override {
        comandos.append(QStringLiteral("DELE ") + remoto);
        if (arquivos.remove(remoto) == 0) {
            throw platform::ErroFtp(QStringLiteral("550 No such file"));
        }
    }
    void rename(const QString& de, const QString& para) override {
        comandos.append(QStringLiteral("RNFR ") + de + QStringLiteral(" RNTO ") + para);
        if (recusarRenome.contains(de) || !arquivos.contains(de)) {
            throw platform::ErroFtp(QStringLiteral("550 rename refused"));
        }
        arquivos.insert(para, arquivos.take(de));
    }

  private:
    bool conectado_ = false;
    platform::FtpProgress* progresso_ = nullptr;
};
