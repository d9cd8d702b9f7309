#include "platform/dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/unattended.h"
#include "platform/unattended_commands.h"

namespace platform {

namespace {

QString fileDescription(const QString& kind, const FileDialogOptions& options) {
    QString text = kind + u' ' + options.title;
    if (!options.suggested.isEmpty()) {
        text += QStringLiteral(" suggested=") + options.suggested;
    }
    return text;
}

// Desktop: Qt's dialogs. Unattended: the DIALOG line and the next command.
class SystemDialogs : public Dialogs {
  public:
    std::optional<QString> save(QWidget* parent, const FileDialogOptions& options) override {
        if (isUnattended()) {
            return answeredPath(fileDescription(QStringLiteral("save"), options));
        }
        const QString path =
            QFileDialog::getSaveFileName(parent, options.title, options.suggested, options.filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    std::optional<QString> open(QWidget* parent, const FileDialogOptions& options) override {
        if (isUnattended()) {
            return answeredPath(fileDescription(QStringLiteral("open"), options));
        }
        const QString path =
            QFileDialog::getOpenFileName(parent, options.title, options.suggested, options.filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }

    bool print(QWidget* parent, QPrinter& printer, int pageCount) override {
        if (isUnattended()) {
            return answeredRange(printer, pageCount);
        }
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, qMax(1, pageCount));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }

  private:
    static std::optional<QString> answeredPath(const QString& description) {
        return waitForDialogAnswer(description, [](const QString& answer) {
            return answer.trimmed().isEmpty() ? QStringLiteral("answer needs a path") : QString();
        });
    }

    static bool answeredRange(QPrinter& printer, int pageCount) {
        const auto answer = waitForDialogAnswer(
            QStringLiteral("print from=1 to=%1").arg(pageCount), [pageCount](const QString& text) {
                return parsePageRange(text, pageCount)
                           ? QString()
                           : QStringLiteral(
                                 "answer a print dialog with all or FROM-TO within "
                                 "1-%1")
                                 .arg(pageCount);
            });
        if (!answer) {
            return false;
        }
        const auto [from, to] = *parsePageRange(*answer, pageCount);
        printer.setPrintRange(from == 0 ? QPrinter::AllPages : QPrinter::PageRange);
        printer.setFromTo(from, to);
        return true;
    }
};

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
    installed() = dialogs ? std::move(dialogs) : std::make_unique<SystemDialogs>();
}

std::optional<std::pair<int, int>> parsePageRange(const QString& answer, int pageCount) {
    const QString text = answer.trimmed();
    if (text == QLatin1String("all")) {
        return std::pair<int, int>{0, 0};
    }
    static const QRegularExpression range(QStringLiteral("^(\\d{1,9})-(\\d{1,9})$"));
    const QRegularExpressionMatch match = range.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int from = match.captured(1).toInt();
    const int to = match.captured(2).toInt();
    if (from < 1 || from > to || to > pageCount) {
        return std::nullopt;
    }
    return std::pair<int, int>{from, to};
}

}  // namespace platform
