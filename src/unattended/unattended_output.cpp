/*
 * Builds one escaped UTF-8 line from a prefix and a text and writes it to standard error under a
 * process-wide lock.
 */
#include "unattended/unattended_output.h"

#include <QByteArray>
#include <QMutex>
#include <cstdio>

namespace unattended {

namespace {

QMutex stderrMutex;

QString escapeLineBreaks(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\r', QStringLiteral("\\r"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    return escaped;
}

}  // namespace

void printUnattendedLine(const QString& prefix, const QString& text) {
    const QByteArray line = (prefix + escapeLineBreaks(text)).toUtf8() + '\n';
    // Taken only after escaping and encoding, so other threads wait just for the write.
    QMutexLocker lock(&stderrMutex);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace unattended
