#include "platform/smtp/smtp_client.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>

#include "platform/smtp/enhanced_status.h"
#include "platform/smtp/smtp_auth.h"
#include "platform/smtp/smtp_data_writer.h"
#include "platform/smtp/smtp_reply.h"

namespace platform {

namespace {

// A reply line longer than this is not SMTP (RFC 5321 allows 512 octets).
constexpr qint64 kMaxReplyLine = 64 * 1024;
// After an acknowledged QUIT the message is delivered: the wait for the
// connection to close only lets the last bytes leave.
constexpr int kDisconnectWaitMs = 5000;

QString seconds(int milliseconds) {
    return QString::number(milliseconds / 1000.0);
}

bool hasLineBreak(const QByteArray& bytes) {
    return bytes.contains('\r') || bytes.contains('\n');
}

}  // namespace

SmtpClient::SmtpClient(SmtpOptions options) : options_(std::move(options)) {}

SmtpClient::~SmtpClient() {
    disconnect();
}

bool SmtpClient::encrypted() const {
    return socket_ != nullptr && socket_->isEncrypted();
}

QString SmtpClient::statusDescription() const {
    return describeEnhancedStatus(lastReply_);
}

bool SmtpClient::failTransport(const QString& why) {
    transportError_ = why;
    return false;
}

// A wait on the socket that failed: a time-out says what was awaited and
// for how long; anything else is the socket's own reason.
bool SmtpClient::failWait(const QString& what, int timeoutMs) {
    if (socket_->error() == QAbstractSocket::SocketTimeoutError) {
        return failTransport(
            QStringLiteral("tempo esgotado: %1 em %2 s").arg(what, seconds(timeoutMs)));
    }
    return failTransport(socket_->errorString());
}

// A TLS handshake that failed: certificate problems are kept apart from the
// other causes (a plain server on a TLS rung, a time-out).
bool SmtpClient::failHandshake() {
    if (socket_->error() == QAbstractSocket::SocketTimeoutError) {
        return failWait(QStringLiteral("o servidor não concluiu o TLS"), options_.timeoutMs);
    }
    QStringList problems;
    for (const QSslError& error : socket_->sslHandshakeErrors()) {
        problems.append(error.errorString());
    }
    problems.removeDuplicates();
    certificateError_ = problems.join(QStringLiteral("; "));
    return failTransport(socket_->errorString());
}

void SmtpClient::disconnect() {
    if (socket_ == nullptr) {
        return;
    }
    socket_->abort();
    socket_.reset();
}

std::unique_ptr<SmtpTransport> createSmtpTransport(const SmtpOptions& options) {
    return std::make_unique<SmtpClient>(options);
}

void SmtpClient::throwFailure() const {
    // The server's words go to result lines and messages: cut to size.
    const QString reply = encurtarTextoExterno(lastReply_);
    const QString message = !reply.isEmpty()             ? reply
                            : !transportError_.isEmpty() ? transportError_
                                                         : QStringLiteral("SMTP failure");
    throw ErroSmtp(message, reply, statusDescription(), certificateError_);
}

void SmtpClient::login() {
    if (!tryLogin()) {
        throwFailure();
    }
}

bool SmtpClient::tryLogin() {
    disconnect();
    lastReply_.clear();
    lastCode_ = 0;
    transportError_.clear();
    certificateError_.clear();
    extensions_.clear();
    if (!connectSocket()) {
        disconnect();
        return false;
    }
    if (readReply() / 100 != 2 || !hello()) {
        disconnect();
        return false;
    }
    const bool offersStartTls = extensions_.contains(QLatin1String("STARTTLS"));
    if (!options_.implicitTls && offersStartTls) {
        if (!options_.startTls) {
            disconnect();
            lastReply_ = QStringLiteral("o servidor oferece STARTTLS: login sem TLS recusado");
            lastCode_ = 0;
            return failTransport(lastReply_);
        }
        if (!startTls() || !hello()) {
            disconnect();
            return false;
        }
    }
    authenticate();
    return true;
}

bool SmtpClient::connectSocket() {
    const int port = options_.port;
    if (port <= 0 || port > 65535) {
        return failTransport(QStringLiteral("invalid port %1").arg(port));
    }
    socket_ = std::make_unique<QSslSocket>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!options_.extraCaFile.isEmpty()) {
        tls.addCaCertificates(options_.extraCaFile, QSsl::Pem);
    }
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket_->setSslConfiguration(tls);
    socket_->setPeerVerifyName(options_.host);
    if (options_.implicitTls) {
        socket_->connectToHostEncrypted(options_.host, quint16(port));
        if (!socket_->waitForEncrypted(options_.timeoutMs)) {
            return failHandshake();
        }
    } else {
        socket_->connectToHost(options_.host, quint16(port));
        if (!socket_->waitForConnected(options_.timeoutMs)) {
            return failWait(QStringLiteral("o servidor não aceitou a conexão"), options_.timeoutMs);
        }
    }
    // Commands and message chunks go out at once instead of waiting for
    // acknowledgements (Nagle), as other SMTP clients do.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

bool SmtpClient::startTls() {
    if (!command("STARTTLS", 2)) {
        return false;
    }
    socket_->startClientEncryption();
    if (!socket_->waitForEncrypted(options_.timeoutMs)) {
        return failHandshake();
    }
    return true;
}

// EHLO with the address literal of our end (always valid syntax), HELO when
// the server does not know EHLO. Keeps the extension lines of EHLO.
bool SmtpClient::hello() {
    const QHostAddress local = socket_->localAddress();
    const QString literal = local.protocol() == QAbstractSocket::IPv6Protocol
                                ? QStringLiteral("[IPv6:%1]").arg(local.toString())
                                : QStringLiteral("[%1]").arg(local.toString());
    extensions_.clear();
    if (command("EHLO " + literal.toLatin1(), 2)) {
        const QStringList lines = lastReply_.split(QStringLiteral("\r\n"));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            extensions_.append(lines[i].mid(4).trimmed().toUpper());
        }
        return true;
    }
    if (socket_ == nullptr || socket_->state() != QAbstractSocket::ConnectedState) {
        return false;
    }
    return command("HELO " + literal.toLatin1(), 2);
}

void SmtpClient::authenticate() {
    if (options_.user.isEmpty()) {
        return;
    }
    QStringList offered;
    for (const QString& extension : extensions_) {
        if (extension.startsWith(QLatin1String("AUTH ")) ||
            extension.startsWith(QLatin1String("AUTH="))) {
            offered += extension.mid(5).split(u' ', Qt::SkipEmptyParts);
        }
    }
    const SmtpAuthMechanism mechanism = chooseAuthMechanism(offered);
    if (mechanism == SmtpAuthMechanism::None) {
        return;
    }
    bool accepted = false;
    switch (mechanism) {
        case SmtpAuthMechanism::Plain:
            accepted =
                command("AUTH PLAIN " + plainAuthResponse(options_.user, options_.password), 2);
            break;
        case SmtpAuthMechanism::Login:
            accepted = command("AUTH LOGIN", 3) && command(options_.user.toUtf8().toBase64(), 3) &&
                       command(options_.password.toUtf8().toBase64(), 2);
            break;
        case SmtpAuthMechanism::CramMd5:
            accepted = command("AUTH CRAM-MD5", 3) &&
                       command(cramMd5Response(options_.user, options_.password,
                                               lastReply_.mid(4).toLatin1()),
                               2);
            break;
        case SmtpAuthMechanism::None:
            break;
    }
    // A refused login is not a failure here: the server will refuse the
    // sender or a recipient. A half-done exchange is cancelled first.
    if (!accepted && lastCode_ == 334) {
        command("*", 5);
    }
}

void SmtpClient::mailFrom(const QString& address, qint64 size) {
    QByteArray line = "MAIL FROM:<" + address.toUtf8() + '>';
    for (const QString& extension : extensions_) {
        if (extension == QLatin1String("SIZE") || extension.startsWith(QLatin1String("SIZE "))) {
            line += " SIZE=" + QByteArray::number(size);
            break;
        }
    }
    if (!command(line, 2)) {
        throwFailure();
    }
}

void SmtpClient::rcptTo(const QString& address) {
    if (!command("RCPT TO:<" + address.toUtf8() + '>', 2)) {
        throwFailure();
    }
}

void SmtpClient::data(const std::function<bool(SmtpDataWriter&)>& writeMessage) {
    if (!tryData(writeMessage)) {
        throwFailure();
    }
}

bool SmtpClient::tryData(const std::function<bool(SmtpDataWriter&)>& writeMessage) {
    if (!command("DATA", 3)) {
        return false;
    }
    SmtpDataWriter writer(*socket_, options_.timeoutMs);
    if (!writeMessage(writer) || !writer.finish()) {
        // The message cannot be taken back: dropping the connection makes
        // the server discard what it received.
        const QString why =
            writer.ok() ? QStringLiteral("message could not be written") : writer.error();
        lastReply_.clear();
        lastCode_ = 0;
        disconnect();
        return failTransport(why);
    }
    // The server may scan the message before it answers.
    return readReply(options_.dataReplyTimeoutMs) / 100 == 2;
}

void SmtpClient::logout() {
    const bool acknowledged = command("QUIT", 2);
    if (socket_ != nullptr && socket_->state() != QAbstractSocket::UnconnectedState) {
        socket_->disconnectFromHost();
        if (socket_->state() != QAbstractSocket::UnconnectedState) {
            socket_->waitForDisconnected(qMin(options_.timeoutMs, kDisconnectWaitMs));
        }
    }
    disconnect();
    if (!acknowledged) {
        // The reply (or its absence) is kept for the failure.
        throwFailure();
    }
}

bool SmtpClient::command(const QByteArray& line, int expectedClass) {
    lastReply_.clear();
    lastCode_ = 0;
    transportError_.clear();
    if (!sendLine(line)) {
        return false;
    }
    return readReply() / 100 == expectedClass;
}

bool SmtpClient::sendLine(const QByteArray& line) {
    if (socket_ == nullptr || socket_->state() != QAbstractSocket::ConnectedState) {
        return failTransport(QStringLiteral("not connected"));
    }
    // A line break inside a value would let it smuggle in a command.
    if (hasLineBreak(line)) {
        return failTransport(QStringLiteral("line break inside an SMTP command"));
    }
    if (socket_->write(line + "\r\n") != line.size() + 2) {
        return failTransport(socket_->errorString());
    }
    socket_->flush();
    return true;
}

// Reads one reply (all its lines) within timeoutMs; returns its code, or 0
// when none came. A reply is bounded in lines, bytes and time as a whole: a
// server that keeps sending continuation lines cannot hold the sender or
// fill memory.
int SmtpClient::readReply(int timeoutMs) {
    lastReply_.clear();
    lastCode_ = 0;
    SmtpReply reply(options_.maxReplyLines, options_.maxReplyBytes);
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray line;
    bool started = false;
    while (reply.state() == SmtpReply::State::Incomplete &&
           readLine(line, deadline, timeoutMs, started)) {
        reply.addLine(line);
        started = true;
    }
    switch (reply.state()) {
        case SmtpReply::State::Complete:
        case SmtpReply::State::Incomplete:  // readLine said why
            break;
        case SmtpReply::State::Malformed:
            failTransport(QStringLiteral("not an SMTP reply"));
            break;
        case SmtpReply::State::TooLong:
            failTransport(QStringLiteral("resposta do servidor longa demais"));
            disconnect();  // the rest of it is not worth reading
            break;
    }
    lastCode_ = reply.code();
    lastReply_ = reply.lines().join(QStringLiteral("\r\n"));
    return lastCode_;
}

bool SmtpClient::readLine(QByteArray& line, const QDeadlineTimer& deadline, int timeoutMs,
                          bool replyStarted) {
    if (socket_ == nullptr) {
        return failTransport(QStringLiteral("not connected"));
    }
    // What the time-out says: nothing came, or part of the reply.
    const auto awaited = [this, replyStarted] {
        return replyStarted || socket_->bytesAvailable() > 0
                   ? QStringLiteral("o servidor não terminou a resposta")
                   : QStringLiteral("o servidor não respondeu");
    };
    while (!socket_->canReadLine()) {
        if (socket_->bytesAvailable() > kMaxReplyLine) {
            return failTransport(QStringLiteral("reply line too long"));
        }
        if (deadline.hasExpired()) {
            return failTransport(
                QStringLiteral("tempo esgotado: %1 em %2 s").arg(awaited(), seconds(timeoutMs)));
        }
        if (!socket_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return failWait(awaited(), timeoutMs);
        }
    }
    line = socket_->readLine(kMaxReplyLine);
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return true;
}

}  // namespace platform
