/*
 * Returns a path unchanged on Windows and with forward slashes elsewhere.
 */
#include "platform/local_path.h"

namespace platform {

QString localPath(const QString& path) {
#ifdef Q_OS_WIN
    return path;
#else
    QString local = path;
    return local.replace(u'\\', u'/');
#endif
}

}  // namespace platform
