// A real FTP server for the tests: pyftpdlib on 127.0.0.1 at a free port,
// one account with a password, serving a scratch root that holds
// www/ftpclientes. Started by a test, stopped with the object.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class ServidorFtp {
  public:
    static constexpr char kUsuario[] = "cliente";
    static constexpr char kSenha[] = "segredo";

    // somenteLeitura: the account may read only, so uploads are refused.
    // paraNoEnvio: every upload stops being read after its first 256 KiB.
    explicit ServidorFtp(bool somenteLeitura = false, bool paraNoEnvio = false);
    ~ServidorFtp();

    int porta() const { return porta_; }
    // Path on disk of a remote path ("www/ftpclientes/123/x").
    QString caminho(const QString& remoto) const;
    bool existe(const QString& remoto) const;
    QByteArray ler(const QString& remoto) const;
    void gravar(const QString& remoto, const QByteArray& bytes) const;
    // How many logins the server has accepted so far.
    int logins();

  private:
    QTemporaryDir raiz_;
    QProcess processo_;
    QString registro_;
    int porta_ = 0;
};

// A 127.0.0.1 port that nobody listens on.
int portaFechada();

// A 127.0.0.1 port that takes connections and never says a word: the
// system completes the handshakes, nobody accepts, reads or writes. Closed
// with the object.
class ServidorMudo {
  public:
    ServidorMudo();
    int porta() const { return servidor_.serverPort(); }

  private:
    QTcpServer servidor_;
};
