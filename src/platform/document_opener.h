// Opening a document with the system's handler (the shell's "open" verb,
// maximised, on Windows). The unattended driver (src/unattended) installs an
// opener that prints "OPEN: <path>" and launches nothing; tests may install
// their own. The system's part is one file per
// platform: document_opener_win.cpp, document_opener_posix.cpp. Main thread
// only.
#pragma once

#include <QString>
#include <memory>

namespace platform {

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    virtual void open(const QString& path) = 0;
};

void openDocument(const QString& path);
// The system's handler itself, for an absolute path, whatever is installed.
void openWithSystemHandler(const QString& absolutePath);
// Installs an implementation (nullptr restores the real one).
void setDocumentOpener(std::unique_ptr<DocumentOpener> opener);

}  // namespace platform
