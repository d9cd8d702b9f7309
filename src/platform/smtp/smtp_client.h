// A blocking SMTP client (RFC 5321) over QSslSocket: connect with implicit
// TLS or STARTTLS, EHLO/HELO, AUTH (CRAM-MD5, PLAIN, LOGIN), MAIL FROM with
// SIZE, RCPT TO, DATA with dot-stuffing, QUIT. Owned and used by one thread
// (the e-mail sender's worker); every wait is bounded by the options' time-out.
// The transport behind createSmtpTransport(); failures raise ErroSmtp.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/texto_externo.h"
#include "platform/smtp/smtp_options.h"
#include "platform/smtp/smtp_transport.h"

class QDeadlineTimer;
class QSslSocket;

namespace platform {

class SmtpDataWriter;

class SmtpClient : public SmtpTransport {
  public:
    explicit SmtpClient(SmtpOptions options);
    ~SmtpClient() override;
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // SmtpTransport; see there. A connection without TLS (neither implicit
    // nor STARTTLS asked) to a server that offers STARTTLS fails: the
    // password never goes in clear to a server able to protect it.
    SmtpOptions& options() override { return options_; }
    void login() override;
    void mailFrom(const QString& address, qint64 size) override;
    void rcptTo(const QString& address) override;
    void data(const std::function<bool(SmtpDataWriter&)>& writeMessage) override;
    void logout() override;
    void disconnect() override;

    // The last reply of the server, every line with its code, joined by CR
    // LF, cut as outside texts are (it goes to result lines and messages).
    QString fullLastReply() const override { return encurtarTextoExterno(lastReply_); }
    // Wording of the enhanced status code of the last reply (RFC 3463).
    QString statusDescription() const override;
    // What went wrong below SMTP (connection, TLS, time-out), for diagnostics.
    const QString& transportError() const { return transportError_; }
    // True when the current session runs over TLS.
    bool encrypted() const;

  private:
    bool tryLogin();
    bool tryData(const std::function<bool(SmtpDataWriter&)>& writeMessage);
    // Throws the failure of the last step: its reply, else the transport
    // problem, with the certificate problems when there were any.
    [[noreturn]] void throwFailure() const;
    bool connectSocket();
    bool startTls();
    bool hello();
    void authenticate();
    bool command(const QByteArray& line, int expectedClass);
    bool sendLine(const QByteArray& line);
    int readReply(int timeoutMs);
    int readReply() { return readReply(options_.timeoutMs); }
    bool readLine(QByteArray& line, const QDeadlineTimer& deadline, int timeoutMs,
                  bool replyStarted);
    bool failTransport(const QString& why);
    bool failWait(const QString& what, int timeoutMs);
    bool failHandshake();

    SmtpOptions options_;
    std::unique_ptr<QSslSocket> socket_;
    QString lastReply_;
    int lastCode_ = 0;
    QStringList extensions_;  // EHLO keywords and parameters, upper-cased
    QString transportError_;
    QString certificateError_;
};

}  // namespace platform
