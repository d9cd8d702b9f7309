// The program's folder off Windows, from the link /proc/self/exe (Linux);
// the current folder where there is none.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/executable_folder.h"

namespace platform {

QString executableFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return program.isEmpty() ? QDir::currentPath() : QFileInfo(program).absolutePath();
}

}  // namespace platform
