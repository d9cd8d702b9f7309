// The SMTP peer of the e-mail tests: tests/email/servidor_smtp.py (aiosmtpd)
// started on 127.0.0.1 with a free port, a throwaway CA and server
// certificate made with openssl, and what the server received read back.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A CA and a server certificate for 127.0.0.1/localhost, made once per
// test program in a temporary folder.
struct Certificados {
    QString ca;     // PEM of the CA, for SMTP_CA_FILE
    QString cert;   // server certificate
    QString chave;  // server key
};
const Certificados& certificadosDeTeste();

struct MensagemRecebida {
    QString mailFrom;
    QStringList destinatarios;  // RCPT TO addresses
    QStringList opcoesMail;     // MAIL FROM parameters (SIZE=...)
    bool tls = false;
    QString login;       // login of the session, "" when none
    qint64 tamanho = 0;  // bytes received
    QByteArray bytes;    // the message as received
};

class ServidorSmtp {
  public:
    // modo: plain, starttls, implicito, starttls-quebrado, inundar; extras: further
    // options of servidor_smtp.py. Fails the test when it does not start.
    explicit ServidorSmtp(const QString& modo = QStringLiteral("plain"),
                          const QStringList& extras = {});
    ~ServidorSmtp();
    QString porta() const { return QString::number(porta_); }
    QList<MensagemRecebida> mensagens() const;
    QList<QJsonObject> logins() const;  // every AUTH attempt, in order
    int conexoes() const;               // connections accepted so far
    QString pastaSaida() const { return saida_.path(); }

  private:
    QTemporaryDir saida_;
    std::unique_ptr<QProcess> processo_;
    int porta_ = 0;
};

// A local port nobody listens on: connecting to it is refused at once.
QString portaFechada();
