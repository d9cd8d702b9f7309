// The SMTP transport the e-mail sender talks to: one session at a time
// (login, envelope, message, QUIT), every step blocking and raising ErroSmtp
// when the server or the connection refuses it. Owned by one send on the
// sender's worker thread; a nested send (blind copy) has a transport of its
// own.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "base/erros.h"
#include "platform/smtp/smtp_options.h"

namespace platform {

class SmtpDataWriter;

// A login, command or transfer failed. The message says why for diagnostics
// (the server's reply, else the connection or TLS problem); the sender
// builds its result line from the parts below. Never holds the password.
class ErroSmtp : public Erro {
  public:
    ErroSmtp(const QString& mensagem, QString reply, QString statusDescription,
             QString certificateError = QString())
        : Erro(mensagem),
          reply_(std::move(reply)),
          statusDescription_(std::move(statusDescription)),
          certificateError_(std::move(certificateError)) {}

    // The server's last reply, every line with its code, joined by CR LF
    // ("" when none came).
    const QString& reply() const { return reply_; }
    // Wording of the enhanced status code of that reply (RFC 3463).
    const QString& statusDescription() const { return statusDescription_; }
    // The problems found with the server's certificate when the TLS
    // handshake failed on them, "" otherwise. Trying another way to the same
    // server would only help whoever stands in the middle.
    const QString& certificateError() const { return certificateError_; }

  private:
    QString reply_;
    QString statusDescription_;
    QString certificateError_;
};

class SmtpTransport {
  public:
    virtual ~SmtpTransport() = default;

    // Settings used by the next login(); the sender changes the security
    // flags and the login name between attempts.
    virtual SmtpOptions& options() = 0;
    // Connects, greets, upgrades with STARTTLS when asked and offered and
    // authenticates. Throws ErroSmtp when the connection, the TLS handshake,
    // the greeting, the hello or STARTTLS fails, and on a connection without
    // TLS to a server that offers STARTTLS. A refused authentication still
    // counts as logged in (the server then refuses the sender or a
    // recipient).
    virtual void login() = 0;
    // MAIL FROM:<address>, with SIZE=size when the server supports it.
    virtual void mailFrom(const QString& address, qint64 size) = 0;
    // RCPT TO:<address>.
    virtual void rcptTo(const QString& address) = 0;
    // DATA: the callback writes the message (CR LF lines) into the writer,
    // which dot-stuffs it; it returns false to abort. Then the final "." and
    // the server's verdict.
    virtual void data(const std::function<bool(SmtpDataWriter&)>& writeMessage) = 0;
    // QUIT and disconnect; throws ErroSmtp when QUIT was not acknowledged
    // (the connection is closed all the same).
    virtual void logout() = 0;
    // Drops the connection without a word (after a failure).
    virtual void disconnect() = 0;

    // The last reply of the server, also after a step that succeeded.
    virtual QString fullLastReply() const = 0;
    // Wording of the enhanced status code of the last reply.
    virtual QString statusDescription() const = 0;
};

// The real transport (SmtpClient over QSslSocket).
std::unique_ptr<SmtpTransport> createSmtpTransport(const SmtpOptions& options);

}  // namespace platform
