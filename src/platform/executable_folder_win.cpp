// The program's folder on Windows, from the module's own file name.
#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/executable_folder.h"

namespace platform {

QString executableFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    // Long paths: grow the buffer until the whole name fits.
    for (DWORD size = MAX_PATH;; size *= 2) {
        QString name(static_cast<qsizetype>(size), Qt::Uninitialized);
        const DWORD length =
            GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(name.data()), size);
        if (length == 0) {
            return QDir::currentPath();
        }
        if (length < size) {
            name.truncate(static_cast<qsizetype>(length));
            return QFileInfo(QDir::fromNativeSeparators(name)).absolutePath();
        }
    }
}

}  // namespace platform
