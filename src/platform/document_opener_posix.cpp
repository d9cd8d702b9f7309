// Opening a document off Windows: the desktop's handler for its type.
#include <QDesktopServices>
#include <QUrl>

#include "platform/document_opener.h"

namespace platform {

void openWithSystemHandler(const QString& absolutePath) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

}  // namespace platform
