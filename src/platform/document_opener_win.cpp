// Opening a document on Windows: the shell's "open" verb, maximised,
// parented to the program's active window. The shell reports a missing
// handler itself.
// clang-format off
#include <windows.h>  // before shellapi.h, which needs its types
#include <shellapi.h>
// clang-format on

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "platform/document_opener.h"

namespace platform {

void openWithSystemHandler(const QString& absolutePath) {
    const QString native = QDir::toNativeSeparators(absolutePath);
    QWidget* window = QApplication::activeWindow();
    const HWND parent = window != nullptr ? reinterpret_cast<HWND>(window->winId()) : nullptr;
    ShellExecuteW(parent, L"open", reinterpret_cast<const wchar_t*>(native.utf16()), nullptr,
                  nullptr, SW_SHOWMAXIMIZED);
}

}  // namespace platform
