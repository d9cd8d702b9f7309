/*
 * Passes the program's save, open and print questions to one replaceable Dialogs object, Qt's own
 * dialogs unless setDialogs() has installed another. The ask functions look the object up at each
 * call, so a replacement takes effect from the next question. The shared pointer has no lock,
 * which is why everything here belongs to the main thread.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace platform {

namespace {

// The first extension a filter names ("Arquivos PDF (*.pdf)" gives "pdf").
QString defaultSuffixOf(const QString& filter) {
    static const QRegularExpression extension(QStringLiteral(R"(\*\.(\w+))"));
    return extension.match(filter).captured(1);
}

// Qt's dialogs.
class SystemDialogs : public Dialogs {
  public:
    std::optional<QString> save(QWidget* parent, const FileDialogOptions& options) override {
        // A name typed without an extension gets the filter's, as on the
        // Windows dialog.
        QFileDialog dialog(parent, options.title, options.suggested, options.filter);
        // QFileDialog starts in open mode, so saving has to be asked for.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffixOf(options.filter));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QString> open(QWidget* parent, const FileDialogOptions& options) override {
        const QString path =
            QFileDialog::getOpenFileName(parent, options.title, options.suggested, options.filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    bool print(QWidget* parent, QPrinter& printer, int pageCount) override {
        QPrintDialog dialog(&printer, parent);
        // An empty document (pageCount 0) still gets the valid range 1 to 1.
        dialog.setMinMax(1, qMax(1, pageCount));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Returns the pointer by reference so that setDialogs() can replace it; the default is made at
// first use.
std::unique_ptr<Dialogs>& installed() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<SystemDialogs>();
    return dialogs;
}

}  // namespace

std::optional<QString> askSaveFileName(QWidget* parent, const FileDialogOptions& options) {
    return installed()->save(parent, options);
}

std::optional<QString> askOpenFileName(QWidget* parent, const FileDialogOptions& options) {
    return installed()->open(parent, options);
}

bool askPrint(QWidget* parent, QPrinter& printer, int pageCount) {
    return installed()->print(parent, printer, pageCount);
}

void setDialogs(std::unique_ptr<Dialogs> dialogs) {
    // The assignment destroys the previous object, so do not call this while one of its dialogs is
    // open.
    installed() = dialogs ? std::move(dialogs) : std::make_unique<SystemDialogs>();
}

}  // namespace platform
