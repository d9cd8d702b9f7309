#include "platform/document_opener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "platform/unattended.h"

#ifdef Q_OS_WIN
// clang-format off
#include <windows.h>  // before shellapi.h, which needs its types
#include <shellapi.h>
// clang-format on
#endif

namespace platform {

namespace {

class ShellDocumentOpener : public DocumentOpener {
  public:
    void open(const QString& path) override {
        if (isUnattended()) {
            printUnattendedLine(QStringLiteral("OPEN: "), path);
            return;
        }
#ifdef Q_OS_WIN
        // The shell's "open" verb, maximised, parented to the program's
        // active window. The shell reports a missing handler itself.
        const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        QWidget* janela = QApplication::activeWindow();
        const HWND pai = janela != nullptr ? reinterpret_cast<HWND>(janela->winId()) : nullptr;
        ShellExecuteW(pai, L"open", reinterpret_cast<const wchar_t*>(native.utf16()), nullptr,
                      nullptr, SW_SHOWMAXIMIZED);
#else
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
#endif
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
