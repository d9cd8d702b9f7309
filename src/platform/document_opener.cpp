/*
 * Sends each document to one replaceable opener, by default the system's handler;
 * setDocumentOpener() destroys the previous opener when it installs another.
 */
#include "platform/document_opener.h"

#include <QFileInfo>

namespace platform {

namespace {

class ShellDocumentOpener : public DocumentOpener {
  public:
    void open(const QString& path) override {
        // Relative paths are resolved here against the current directory, because the handler
        // expects an absolute one.
        openWithSystemHandler(QFileInfo(path).absoluteFilePath());
    }
};

std::unique_ptr<DocumentOpener>& installed() {
    static std::unique_ptr<DocumentOpener> opener = std::make_unique<ShellDocumentOpener>();
    return opener;
}

}  // namespace

void openDocument(const QString& path) {
    installed()->open(path);
}

void setDocumentOpener(std::unique_ptr<DocumentOpener> opener) {
    installed() = opener ? std::move(opener) : std::make_unique<ShellDocumentOpener>();
}

}  // namespace platform
