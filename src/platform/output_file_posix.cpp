// Output files off Windows: open(2) with O_EXCL or O_NOFOLLOW, so that no
// open follows a symbolic link at the last component, fsync(2) and
// rename(2), which replaces a link itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/output_file_system.h"
#include "platform/replace_file.h"

namespace platform {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, like any new file

QByteArray systemPath(const QString& path) {
    return QFile::encodeName(path);
}

}  // namespace

int createNewFile(const QString& path, QString* error) {
    const int descriptor =
        ::open(systemPath(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0) {
        *error = systemErrorText(errno);
    }
    return descriptor;
}

int openAppendingWithoutFollowing(const QString& path, QString* error) {
    const QByteArray name = systemPath(path);
    // A link removed here may be made again by someone else before the
    // open: the open refuses it again, and the loop removes it again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int descriptor = ::open(
            name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0) {
            return descriptor;
        }
        struct stat status {};
        if (errno != ELOOP || ::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *error = systemErrorText(errno);
            return -1;
        }
        if (::unlink(name.constData()) != 0 && errno != ENOENT) {
            *error = QStringLiteral("não foi possível remover o atalho simbólico (%1)")
                         .arg(systemErrorText(errno));
            return -1;
        }
    }
    *error = QStringLiteral("um atalho simbólico volta a aparecer no lugar do arquivo");
    return -1;
}

void closeDescriptor(int descriptor) {
    ::close(descriptor);
}

bool syncToDisk(int descriptor, QString* error) {
    if (::fsync(descriptor) != 0) {
        *error = systemErrorText(errno);
        return false;
    }
    return true;
}

bool renameOver(const QString& from, const QString& to, QString* error) {
    if (std::rename(systemPath(from).constData(), systemPath(to).constData()) != 0) {
        *error = systemErrorText(errno);
        return false;
    }
    return true;
}

QString errorNumberText(int code) {
    if (code == EDQUOT) {
        return QStringLiteral("a cota de disco do usuário se esgotou (disk quota exceeded)");
    }
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace platform
