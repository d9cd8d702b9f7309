// The seam for the print, save and open dialogs, like the message boxes:
// the real implementation shows Qt's dialogs; the unattended driver
// (src/unattended) installs one that prints "DIALOG: <kind> <details>" and
// takes the next command, "answer TEXT" or "cancel"; tests may install their
// own. Main thread.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

struct FileDialogOptions {
    QString title;      // window title, e.g. "Salvar como"
    QString suggested;  // file name (or path) offered at first; "" for none
    QString filter;     // Qt name filter, e.g. "PDF (*.pdf)"; "" for all files
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The path chosen, or nothing when cancelled.
    virtual std::optional<QString> save(QWidget* parent, const FileDialogOptions& options) = 0;
    virtual std::optional<QString> open(QWidget* parent, const FileDialogOptions& options) = 0;
    // Lets the user choose the printer and pages 1..pageCount; the choice is
    // left on printer (fromPage()/toPage() 0 for all). False when cancelled.
    virtual bool print(QWidget* parent, QPrinter& printer, int pageCount) = 0;
};

std::optional<QString> askSaveFileName(QWidget* parent, const FileDialogOptions& options);
std::optional<QString> askOpenFileName(QWidget* parent, const FileDialogOptions& options);
bool askPrint(QWidget* parent, QPrinter& printer, int pageCount);
// Installs an implementation (nullptr restores the real one).
void setDialogs(std::unique_ptr<Dialogs> dialogs);

}  // namespace platform
