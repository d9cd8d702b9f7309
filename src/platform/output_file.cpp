/*
 * Builds a file under a random temporary name and gives it the real name only as the last step.
 * open() creates the temporary file and hands its descriptor to QFile, the caller writes through
 * the usual QFile interface, and commit() flushes, syncs, closes and renames, in that order.
 * temporary_ names the file still to be cleaned up, so fail() and the destructor remove something
 * only while it is set. openForAppending() stands apart: it writes in place, with no temporary
 * file.
 */
#include "platform/output_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <utility>

#include "platform/output_file_system.h"

namespace platform {

namespace {

// The temporary file's name starts with the target's, so a file left by a
// crash is easy to recognise.
QString temporaryName(const QFileInfo& target) {
    const quint32 number = QRandomGenerator::global()->generate();
    // Base 36 keeps the suffix short: number 1295 for RET.TXT gives RET.TXT.zz.tmp in the same
    // folder.
    return target.absolutePath() + u'/' + target.fileName() + u'.' + QString::number(number, 36) +
           QStringLiteral(".tmp");
}

}  // namespace

OutputFile::OutputFile(QString path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
    close();
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
    }
}

bool OutputFile::fail(const QString& reason) {
    // Closed before the removal, as Windows does not delete a file still held open here. The
    // reason is set last because close() resets the error text.
    close();
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        temporary_.clear();
    }
    setErrorString(reason);
    return false;
}

bool OutputFile::open(OpenMode mode) {
    const QFileInfo target(path_);
    // isDir() follows links, so a link that leads to a folder is let through here.
    if (target.isDir() && !target.isSymLink()) {
        setErrorString(QStringLiteral("existe uma pasta com esse nome"));
        return false;
    }
    if (!QFileInfo(target.absolutePath()).isDir()) {
        setErrorString(QStringLiteral("a pasta %1 não existe")
                           .arg(QDir::toNativeSeparators(target.absolutePath())));
        return false;
    }
    QString reason;
    int descriptor = -1;
    QString name;
    // A name already taken (a left-over file) is skipped: try a few others.
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        name = temporaryName(target);
        descriptor = createNewFile(name, &reason);
        // Nothing stands at the name, so the failure was not a collision (no write permission,
        // say) and another name would not help. exists() is false for a dangling link, hence the
        // second test.
        if (descriptor < 0 && !QFileInfo(name).exists() && !QFileInfo(name).isSymLink()) {
            break;
        }
    }
    if (descriptor < 0) {
        setErrorString(reason);
        return false;
    }
    temporary_ = name;
    setFileName(name);
    if (!QFile::open(descriptor, mode | QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        // QFile did not take the descriptor over, so its own close() would leave it open.
        closeDescriptor(descriptor);
        return fail(errorString());
    }
    return true;
}

bool OutputFile::commit() {
    if (!isOpen() || temporary_.isEmpty()) {
        setErrorString(QStringLiteral("o arquivo não foi aberto para gravação"));
        return false;
    }
    if (cancelled_) {
        return fail(QStringLiteral("a gravação foi cancelada"));
    }
    QString reason;
    if (!flush() || error() != QFileDevice::NoError) {
        return fail(errorString());
    }
    // Synced before the rename, so that a crash cannot leave the final name on bytes that never
    // reached the disk; handle() needs the file still open.
    if (!syncToDisk(handle(), &reason)) {
        return fail(reason);
    }
    // Windows does not rename the file while this handle is open. Closing can still report an
    // error, and checking it before the rename keeps the earlier file.
    close();
    if (error() != QFileDevice::NoError) {
        return fail(errorString());
    }
    if (!renameOver(temporary_, QFileInfo(path_).absoluteFilePath(), &reason)) {
        return fail(reason);
    }
    temporary_.clear();  // it is the file at the path now
    return true;
}

void OutputFile::cancelWriting() {
    cancelled_ = true;
}

bool openForAppending(QFile& file, const QString& path, QString* error) {
    const int descriptor = openAppendingWithoutFollowing(path, error);
    if (descriptor < 0) {
        return false;
    }
    // Closed only once the new descriptor is in hand, so a failed open above leaves file as the
    // caller had it.
    file.close();
    file.setFileName(path);
    if (!file.open(descriptor, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        closeDescriptor(descriptor);
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace platform
