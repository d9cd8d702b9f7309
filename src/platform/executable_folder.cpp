/*
 * Gets the program's folder from Qt once an application object exists, otherwise from the
 * /proc/self/exe link on Linux or the current folder elsewhere.
 */
#include "platform/executable_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

QString executableFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
#ifdef Q_OS_LINUX
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
#else
    return QDir::currentPath();
#endif
}

}  // namespace platform
