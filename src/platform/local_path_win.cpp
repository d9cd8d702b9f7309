// Paths on Windows: the caller's paths are the system's own; "\", "/" and
// the drive's ":" separate folders, and letter case does not tell files apart.
#include "platform/local_path.h"

namespace platform {

QString localPath(const QString& path) {
    return path;
}

bool isFolderSeparator(QChar c) {
    return c == u'\\' || c == u'/' || c == u':';
}

bool fileNamesIgnoreLetterCase() {
    return true;
}

}  // namespace platform
