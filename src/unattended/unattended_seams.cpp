/*
 * Stands in for the person at the program's message boxes, document opener, dialogs and window
 * reports, printing a line on standard error instead. Message boxes, opened documents and window
 * reports return at once. Dialogs print a description and block in waitForDialogAnswer, whose
 * event loop runs until a command answers or cancels, then hand the result back to the caller. The
 * classes keep no state of their own.
 */
#include "unattended/unattended_seams.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>
#include <memory>

#include "platform/dialogs.h"
#include "platform/document_opener.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "unattended/unattended_commands.h"
#include "unattended/unattended_output.h"

namespace unattended {

namespace {

class UnattendedMessageBoxes : public platform::MessageBoxes {
  public:
    void show(const QString& text, platform::MessageIcon /*icon*/) override {
        printUnattendedLine(QStringLiteral("MSG: "), text);
    }
};

class UnattendedDocumentOpener : public platform::DocumentOpener {
  public:
    void open(const QString& path) override { printUnattendedLine(QStringLiteral("OPEN: "), path); }
};

// Kind "save", title "Export" and suggestion "a.txt" give "save Export suggested=a.txt"; without a
// suggestion the text ends after the title.
QString fileDescription(const QString& kind, const platform::FileDialogOptions& options) {
    QString text = kind + u' ' + options.title;
    if (!options.suggested.isEmpty()) {
        text += QStringLiteral(" suggested=") + options.suggested;
    }
    return text;
}

// The DIALOG line and the next command.
class UnattendedDialogs : public platform::Dialogs {
  public:
    std::optional<QString> save(QWidget* /*parent*/,
                                const platform::FileDialogOptions& options) override {
        return answeredPath(fileDescription(QStringLiteral("save"), options));
    }

    std::optional<QString> open(QWidget* /*parent*/,
                                const platform::FileDialogOptions& options) override {
        return answeredPath(fileDescription(QStringLiteral("open"), options));
    }

    bool print(QWidget* /*parent*/, QPrinter& printer, int pageCount) override {
        // The check runs while the dialog still waits, so a bad range prints its reason and
        // another answer can follow.
        const auto answer = waitForDialogAnswer(
            QStringLiteral("print from=1 to=%1").arg(pageCount), [pageCount](const QString& text) {
                return parsePageRange(text, pageCount)
                           ? QString()
                           : QStringLiteral(
                                 "answer a print dialog with all or FROM-TO within "
                                 "1-%1")
                                 .arg(pageCount);
            });
        // On cancel the printer keeps the settings it came with.
        if (!answer) {
            return false;
        }
        // Dereferenced without a test because the check accepted this same text with the same
        // pageCount.
        const auto [from, to] = *parsePageRange(*answer, pageCount);
        // from is 0 only for "all", as a typed range starts at 1 or higher.
        printer.setPrintRange(from == 0 ? QPrinter::AllPages : QPrinter::PageRange);
        printer.setFromTo(from, to);
        return true;
    }

  private:
    // A blank answer is refused and the dialog goes on waiting; an accepted path is returned as
    // typed, outer blanks included.
    static std::optional<QString> answeredPath(const QString& description) {
        return waitForDialogAnswer(description, [](const QString& answer) {
            return answer.trimmed().isEmpty() ? QStringLiteral("answer needs a path") : QString();
        });
    }
};

class UnattendedWindowReports : public platform::WindowReports {
  public:
    void windowShown(const QWidget& window, const QString& details) override {
        QString text = QStringLiteral("%1 %2x%3")
                           .arg(window.objectName())
                           .arg(window.width())
                           .arg(window.height());
        if (!details.isEmpty()) {
            text += u' ' + details;
        }
        printUnattendedLine(QStringLiteral("WINDOW: "), text);
    }

    void memoLine(const QString& text) override {
        printUnattendedLine(QStringLiteral("MEMO: "), text);
    }

    void windowReady(const QWidget& window) override {
        printUnattendedLine(QStringLiteral("READY: "), window.objectName());
    }

    // The memo's own "MEMO: " line carries it already.
    void workerFailure(const QString& /*line*/) override {}
};

}  // namespace

void installUnattendedSeams() {
    platform::setMessageBoxes(std::make_unique<UnattendedMessageBoxes>());
    platform::setDocumentOpener(std::make_unique<UnattendedDocumentOpener>());
    platform::setDialogs(std::make_unique<UnattendedDialogs>());
    platform::setWindowReports(std::make_unique<UnattendedWindowReports>());
}

std::optional<std::pair<int, int>> parsePageRange(const QString& answer, int pageCount) {
    const QString text = answer.trimmed();
    if (text == QLatin1String("all")) {
        return std::pair<int, int>{0, 0};
    }
    // Nine digits at most keep each number below 1,000,000,000, so toInt cannot overflow.
    static const QRegularExpression range(QStringLiteral("^(\\d{1,9})-(\\d{1,9})$"));
    const QRegularExpressionMatch match = range.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int from = match.captured(1).toInt();
    const int to = match.captured(2).toInt();
    // With 10 pages "3-5" passes, while "0-2", "5-3" and "8-11" fail. With a pageCount of 0 no
    // range passes and only "all" is accepted.
    if (from < 1 || from > to || to > pageCount) {
        return std::nullopt;
    }
    return std::pair<int, int>{from, to};
}

}  // namespace unattended
