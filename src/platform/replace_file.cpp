#include "platform/replace_file.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#include <cstdio>
#endif

namespace platform {
namespace {

// Makes the written bytes durable before the rename makes them visible, so
// that a crash cannot leave an empty file under the final name.
bool flushToDisk(QTemporaryFile& file) {
#ifdef Q_OS_WIN
    // Without a descriptor the rename's write-through is all there is.
    const int descriptor = file.handle();
    return descriptor == -1 ||
           FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Renames from over to, replacing whatever stands at to (a link included).
bool renameOver(const QString& from, const QString& to, QString* error) {
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()),
                    reinterpret_cast<const wchar_t*>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD code = GetLastError();
        *error = code == ERROR_DISK_FULL ? systemErrorText(ENOSPC)
                 : code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION
                     ? QStringLiteral("o arquivo está aberto em outro programa ou é uma pasta")
                     : QStringLiteral("não foi possível substituir o arquivo (erro %1)").arg(code);
        return false;
    }
    return true;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = systemErrorText(errno);
        return false;
    }
    return true;
#endif
}

}  // namespace

QString systemErrorText(int code) {
    if (code == ENOSPC) {
        return QStringLiteral("não há espaço livre no dispositivo (no space left on the device)");
    }
#ifdef EDQUOT
    if (code == EDQUOT) {
        return QStringLiteral("a cota de disco do usuário se esgotou (disk quota exceeded)");
    }
#endif
    return QString::fromLocal8Bit(std::strerror(code));
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo target(path);
    if (target.isDir()) {
        *error = QStringLiteral("existe uma pasta com esse nome");
        return false;
    }
    // The temporary file sits in the target's folder: a rename never
    // crosses file systems. Its name starts with the target's, so a file
    // left by a crash is easy to recognise.
    QTemporaryFile temporary(target.absolutePath() + u'/' + target.fileName() +
                             QStringLiteral(".XXXXXX.tmp"));
    if (!temporary.open()) {
        *error = temporary.errorString();
        return false;
    }
    errno = 0;
    if (temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        *error = errno != 0 ? systemErrorText(errno) : temporary.errorString();
        return false;
    }
    if (!flushToDisk(temporary)) {
        *error = systemErrorText(errno);
        return false;
    }
    temporary.close();
    if (!renameOver(temporary.fileName(), target.absoluteFilePath(), error)) {
        return false;  // the temporary file goes with the object
    }
    temporary.setAutoRemove(false);  // it is the target now
    return true;
}

bool removeSymbolicLink(const QString& path, QString* error) {
    if (!QFileInfo(path).isSymLink()) {
        return true;
    }
    if (!QFile::remove(path)) {
        *error = QStringLiteral("não foi possível remover o atalho simbólico");
        return false;
    }
    return true;
}

}  // namespace platform
