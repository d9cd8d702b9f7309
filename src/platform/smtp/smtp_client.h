// A blocking SMTP client (RFC 5321) over QSslSocket: connect with implicit
// TLS or STARTTLS, EHLO/HELO, AUTH (CRAM-MD5, PLAIN, LOGIN), MAIL FROM with
// SIZE, RCPT TO, DATA with dot-stuffing, QUIT. Owned and used by one thread
// (the e-mail sender's worker); every wait is bounded by the options' time-out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/smtp/smtp_options.h"

class QDeadlineTimer;
class QSslSocket;

namespace platform {

class SmtpDataWriter;

class SmtpClient {
  public:
    explicit SmtpClient(SmtpOptions options);
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    SmtpOptions& options() { return options_; }

    // Connects and greets; upgrades with STARTTLS when asked and offered;
    // authenticates with a mechanism the server offers. Fails when the
    // connection, the TLS handshake, the greeting, the hello or STARTTLS
    // fails, and on a connection without TLS (neither implicit nor
    // STARTTLS asked) to a server that offers STARTTLS: the password never
    // goes in clear to a server able to protect it. A refused
    // authentication still counts as logged in (the server then refuses
    // the sender or a recipient).
    bool login();
    // MAIL FROM:<address>, with SIZE=size when the server supports it.
    bool mailFrom(const QString& address, qint64 size);
    // RCPT TO:<address>.
    bool rcptTo(const QString& address);
    // DATA: the callback writes the message (CR LF lines) into the writer,
    // which dot-stuffs it and streams it to the server; it returns false to
    // abort. Then the final "." and the server's verdict.
    bool data(const std::function<bool(SmtpDataWriter&)>& writeMessage);
    // QUIT and disconnect; true when the server acknowledged QUIT.
    bool logout();
    // Drops the connection without a word (after a failure).
    void disconnect();

    // The last reply of the server, every line with its code, joined by CR LF.
    const QString& fullLastReply() const { return lastReply_; }
    // Wording of the enhanced status code of the last reply (RFC 3463).
    QString statusDescription() const;
    // What went wrong below SMTP (connection, TLS, time-out), for diagnostics.
    const QString& transportError() const { return transportError_; }
    // Set when the last login failed because the server's certificate did
    // not verify: the problems found, "" otherwise. Trying another way to
    // the same server would only help whoever stands in the middle.
    const QString& certificateError() const { return certificateError_; }
    // True when the current session runs over TLS.
    bool encrypted() const;

  private:
    bool connectSocket();
    bool startTls();
    bool hello();
    void authenticate();
    bool command(const QByteArray& line, int expectedClass);
    bool sendLine(const QByteArray& line);
    int readReply();
    bool readLine(QByteArray& line, const QDeadlineTimer& deadline);
    bool failTransport(const QString& why);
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
