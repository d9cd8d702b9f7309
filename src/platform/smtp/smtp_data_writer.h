// Streams the body of an SMTP DATA command to a socket: doubles a "." at
// the start of every line (RFC 5321 4.5.2), keeps the socket's send buffer
// small by waiting for it to drain, and keeps the first error. Used by
// SmtpClient on its own thread.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform {

class SmtpDataWriter {
  public:
    // device: the connected socket (any QIODevice in tests); timeoutMs bounds
    // each wait for the device to take more bytes.
    SmtpDataWriter(QIODevice& device, int timeoutMs);

    // Writes message bytes; false once any write has failed.
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Ends the message with CR LF (when missing) and the lone "." line, then
    // waits until everything has left.
    bool finish();
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    qint64 bytesWritten() const { return written_; }

  private:
    bool flushPending();
    bool drain(qint64 limit);

    QIODevice& device_;
    int timeoutMs_;
    QByteArray pending_;
    bool atLineStart_ = true;
    char last_ = '\n';
    char beforeLast_ = '\r';
    qint64 written_ = 0;
    QString error_;
};

}  // namespace platform
