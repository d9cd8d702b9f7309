// The exclusive open off Windows: files have no share modes, so only the
// open itself counts.
#include <QFile>
#include <QFileInfo>

#include "platform/exclusive_file.h"

namespace platform {

qint64 exclusiveFileSize(const QString& path, QString* error) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        *error = file.exists() ? file.errorString() : QStringLiteral("o arquivo não existe");
        return -1;
    }
    return file.size();
}

}  // namespace platform
