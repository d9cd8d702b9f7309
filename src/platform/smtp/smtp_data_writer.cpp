#include "platform/smtp/smtp_data_writer.h"

#include <QIODevice>
#include <QSslSocket>
#include <cstring>

namespace platform {

namespace {
// Bytes gathered before handing them to the device.
constexpr qsizetype kChunk = 64 * 1024;
// Bytes the device may hold unsent before the writer waits for it. Waiting
// for each chunk to leave keeps memory flat and paces the data the way a
// server reading line by line takes it best (measured: bench/email).
constexpr qint64 kMaxUnsent = 0;
}  // namespace

SmtpDataWriter::SmtpDataWriter(QIODevice& device, int timeoutMs)
    : device_(device), timeoutMs_(timeoutMs) {
    pending_.reserve(kChunk + 1024);
}

bool SmtpDataWriter::write(const char* data, qsizetype size) {
    if (!ok()) {
        return false;
    }
    qsizetype i = 0;
    while (i < size) {
        if (atLineStart_ && data[i] == '.') {
            pending_.append('.');
        }
        // Copy up to and including the next line feed in one go.
        const void* lineFeed = std::memchr(data + i, '\n', size_t(size - i));
        const qsizetype end =
            lineFeed != nullptr ? static_cast<const char*>(lineFeed) - data + 1 : size;
        pending_.append(data + i, end - i);
        atLineStart_ = lineFeed != nullptr;
        i = end;
        if (pending_.size() >= kChunk && !flushPending()) {
            return false;
        }
    }
    if (size >= 2) {
        beforeLast_ = data[size - 2];
        last_ = data[size - 1];
    } else if (size == 1) {
        beforeLast_ = last_;
        last_ = data[0];
    }
    return true;
}

bool SmtpDataWriter::finish() {
    if (!ok()) {
        return false;
    }
    if (!(beforeLast_ == '\r' && last_ == '\n')) {
        pending_.append("\r\n");
    }
    pending_.append(".\r\n");
    return flushPending() && drain(0);
}

bool SmtpDataWriter::flushPending() {
    const qint64 sent = device_.write(pending_);
    if (sent != pending_.size()) {
        error_ = device_.errorString();
        return false;
    }
    written_ += sent;
    pending_.clear();
    return drain(kMaxUnsent);
}

// Waits until no more than limit bytes are left unsent.
bool SmtpDataWriter::drain(qint64 limit) {
    // A TLS socket encrypts at once and keeps the records it could not send
    // yet apart from the plain bytes: both count.
    const auto* tls = qobject_cast<const QSslSocket*>(&device_);
    const auto unsent = [this, tls] {
        return device_.bytesToWrite() + (tls != nullptr ? tls->encryptedBytesToWrite() : 0);
    };
    while (unsent() > limit) {
        if (!device_.waitForBytesWritten(timeoutMs_)) {
            error_ = device_.errorString();
            if (error_.isEmpty()) {
                error_ = QStringLiteral("time-out while sending the message");
            }
            return false;
        }
    }
    return true;
}

}  // namespace platform
