// Paths off Windows: the caller's "\" becomes "/", the only separator, and
// names differing in letter case are different files.
#include "platform/local_path.h"

namespace platform {

QString localPath(const QString& path) {
    QString local = path;
    return local.replace(u'\\', u'/');
}

bool isFolderSeparator(QChar c) {
    return c == u'/';
}

bool fileNamesIgnoreLetterCase() {
    return false;
}

}  // namespace platform
