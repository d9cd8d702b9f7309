/*
 * Writes a byte array through an OutputFile and reports a failure as one text. copyFile() reads
 * its whole source into memory first and then relies on replaceFile().
 */
#include "platform/replace_file.h"

#include <QFile>
#include <cerrno>

#include "platform/output_file.h"
#include "platform/output_file_system.h"

namespace platform {

QString systemErrorText(int code) {
    if (code == ENOSPC) {
        return QStringLiteral("não há espaço livre no dispositivo (no space left on the device)");
    }
    return errorNumberText(code);
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
    OutputFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Cleared so that a value left by some earlier call is not reported; if it stays 0, QFile's
    // own text is used.
    errno = 0;
    // write() may only fill QFile's buffer, so a full disk can first show in flush(). On return
    // the destructor removes the temporary file.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = errno != 0 ? systemErrorText(errno) : file.errorString();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool copyFile(const QString& from, const QString& to, QString* error) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    // readAll() returns what it got before an error; those partial bytes must not replace the
    // target.
    if (source.error() != QFileDevice::NoError) {
        *error = source.errorString();
        return false;
    }
    return replaceFile(to, bytes, error);
}

}  // namespace platform
