#include "platform/unattended.h"

#include <QMutex>
#include <QWidget>
#include <atomic>
#include <cstdio>

#include "platform/display.h"

namespace platform {

namespace {

std::atomic<bool> unattended{false};
QMutex stderrMutex;

QString escapeLineBreaks(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\r', QStringLiteral("\\r"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    return escaped;
}

}  // namespace

void setUpUnattendedMode() {
    const bool requested = qgetenv("RELATORIOS_UNATTENDED") == "1";
    const bool headless = !displayAvailable();
    unattended = requested || headless;
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

bool isUnattended() {
    return unattended;
}

void setUnattended(bool on) {
    unattended = on;
}

void printUnattendedLine(const QString& prefix, const QString& text) {
    const QByteArray line = (prefix + escapeLineBreaks(text)).toUtf8() + '\n';
    QMutexLocker lock(&stderrMutex);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void announceWindowShown(const QWidget* window, const QString& details) {
    if (!isUnattended() || window == nullptr) {
        return;
    }
    QString text = QStringLiteral("%1 %2x%3")
                       .arg(window->objectName())
                       .arg(window->width())
                       .arg(window->height());
    if (!details.isEmpty()) {
        text += u' ' + details;
    }
    printUnattendedLine(QStringLiteral("WINDOW: "), text);
}

}  // namespace platform
