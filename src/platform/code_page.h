// The system's 8-bit code page for text files: its default name and
// converters by name. On Windows the default is the ANSI code page of the
// user's locale ("System"); elsewhere Windows-1252, what the callers write.
// Any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

// "System" on Windows, "windows-1252" elsewhere.
QString defaultCodePageName();
// Converters for a code page name ICU knows, or "System"; a name no
// converter knows gives Latin-1 converters.
QStringDecoder codePageDecoder(const QByteArray& name);
QStringEncoder codePageEncoder(const QByteArray& name);

}  // namespace platform
