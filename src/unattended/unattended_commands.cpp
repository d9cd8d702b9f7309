#include "unattended/unattended_commands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <deque>
#include <iostream>
#include <string>
#include <thread>

#include "unattended/unattended_actions.h"
#include "unattended/unattended_output.h"

namespace unattended {

namespace {

// The dialog waiting for "answer" or "cancel", if any.
struct PendingDialog {
    std::function<QString(const QString&)> check;
    std::optional<QString> answer;
    QEventLoop loop;
};
PendingDialog* pendingDialog = nullptr;

// Lines read and not yet carried out, with where the reader posts the call
// that carries them out (nullptr once the application object is gone).
// Never destroyed, so the reader may outlive the application object.
struct Inbox {
    QMutex mutex;
    std::deque<QString> lines;
    QObject* relay = nullptr;
};
Inbox& inbox() {
    static auto* box = new Inbox;
    return *box;
}

// Lives on the main thread as a child of the application; takes itself out
// of the inbox, under its lock, before it goes.
class Relay : public QObject {
  public:
    using QObject::QObject;
    ~Relay() override {
        Inbox& box = inbox();
        QMutexLocker lock(&box.mutex);
        box.relay = nullptr;
    }
};

// Set between a dialog's answer and the moment its caller has acted on it:
// the commands after the answer wait until then.
bool holdAfterAnswer = false;
// Set while a command waits for the window system: the commands after it
// wait until it has been carried out.
bool holdWhileWaiting = false;

void post(const QString& line) {
    Inbox& box = inbox();
    QMutexLocker lock(&box.mutex);
    if (box.relay == nullptr) {
        return;
    }
    box.lines.push_back(line);
    QMetaObject::invokeMethod(
        box.relay, [] { runQueuedCommands(); }, Qt::QueuedConnection);
}

void readStandardInput() {
    std::string line;
    while (std::getline(std::cin, line)) {
        post(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
}

void printError(const QString& reason) {
    printUnattendedLine(QStringLiteral("ERR: "), reason);
}

// "\n" in the text of "type" is a line break and "\\" a backslash; any
// other backslash stays as written.
QString unescapeTyped(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() &&
            (text[i + 1] == u'n' || text[i + 1] == u'\\')) {
            plain += text[i + 1] == u'n' ? QChar(u'\n') : QChar(u'\\');
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Splits "word rest": the word before the first blank and everything after it.
QPair<QString, QString> splitFirst(const QString& text) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0) {
        return {text, QString()};
    }
    return {text.left(blank), text.mid(blank + 1)};
}

QString answerDialog(const QString& command, const QString& argument) {
    if (pendingDialog == nullptr) {
        return QStringLiteral("no dialog is waiting for %1").arg(command);
    }
    if (command == QLatin1String("answer")) {
        if (pendingDialog->check) {
            QString reason = pendingDialog->check(argument);
            if (!reason.isEmpty()) {
                return reason;
            }
        }
        pendingDialog->answer = argument;
    }
    holdAfterAnswer = true;
    pendingDialog->loop.quit();
    return QString();
}

QString runCommand(const QString& command, const QString& argument) {
    if (command == QLatin1String("answer") || command == QLatin1String("cancel")) {
        return answerDialog(command, argument);
    }
    if (pendingDialog != nullptr) {
        return QStringLiteral("a dialog is waiting: answer or cancel it first");
    }
    if (command == QLatin1String("click")) {
        return clickNamed(argument);
    }
    if (command == QLatin1String("type")) {
        const auto [name, text] = splitFirst(argument);
        return typeInto(name, unescapeTyped(text));
    }
    if (command == QLatin1String("key")) {
        return sendKeys(argument);
    }
    if (command == QLatin1String("state")) {
        QString line;
        QString reason = describeState(argument, line);
        if (reason.isEmpty()) {
            printUnattendedLine(QStringLiteral("STATE: "), line);
        }
        return reason;
    }
    if (command == QLatin1String("menu")) {
        return openContextMenu(argument);
    }
    if (command == QLatin1String("wait")) {
        const auto [name, expected] = splitFirst(argument);
        return waitForState(name, expected);
    }
    if (command == QLatin1String("close")) {
        return argument.isEmpty() ? closeActiveWindow() : QStringLiteral("close takes no argument");
    }
    return QStringLiteral("unknown command: %1").arg(command);
}

}  // namespace

void startUnattendedCommands() {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    {
        Inbox& box = inbox();
        QMutexLocker lock(&box.mutex);
        if (box.relay != nullptr) {
            return;
        }
        box.relay = new Relay(QCoreApplication::instance());
    }
    std::thread(readStandardInput).detach();
}

void runQueuedCommands() {
    Inbox& box = inbox();
    while (!holdAfterAnswer && !holdWhileWaiting) {
        QString line;
        {
            QMutexLocker lock(&box.mutex);
            if (box.lines.empty()) {
                return;
            }
            line = box.lines.front();
            box.lines.pop_front();
        }
        runUnattendedCommand(line);
    }
}

void runUnattendedCommand(const QString& line) {
    QString text = line;
    if (text.endsWith(u'\r')) {
        text.chop(1);
    }
    if (text.trimmed().isEmpty()) {
        return;
    }
    const auto [command, argument] = splitFirst(text);
    const QString reason = runCommand(command, argument);
    if (!reason.isEmpty()) {
        printError(reason);
    }
}

QString escapeStateValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
            case u'\\':
                escaped += QStringLiteral("\\\\");
                break;
            case u'\t':
                escaped += QStringLiteral("\\t");
                break;
            case u'\r':
                escaped += QStringLiteral("\\r");
                break;
            case u'\n':
                escaped += QStringLiteral("\\n");
                break;
            case u'|':
                escaped += QStringLiteral("\\|");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Runs whatever commands are left once a wait is over.
void resumeQueuedCommands() {
    Inbox& box = inbox();
    QMutexLocker lock(&box.mutex);
    if (box.relay != nullptr && !box.lines.empty()) {
        QMetaObject::invokeMethod(
            box.relay, [] { runQueuedCommands(); }, Qt::QueuedConnection);
    }
}

void waitForWindowSystem(const std::function<bool()>& done, int limitMs) {
    if (done()) {
        return;
    }
    const bool outer = holdWhileWaiting;
    holdWhileWaiting = true;
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    holdWhileWaiting = outer;
    resumeQueuedCommands();
}

std::optional<QString> waitForDialogAnswer(const QString& description,
                                           const std::function<QString(const QString&)>& check) {
    PendingDialog dialog;
    dialog.check = check;
    PendingDialog* const outer = pendingDialog;
    pendingDialog = &dialog;
    printUnattendedLine(QStringLiteral("DIALOG: "), description);
    dialog.loop.exec();
    pendingDialog = outer;
    holdAfterAnswer = false;
    // Whatever came after the answer runs once the caller has acted on it.
    resumeQueuedCommands();
    return dialog.answer;
}

}  // namespace unattended
