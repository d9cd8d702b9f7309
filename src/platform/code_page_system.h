// What each platform's file of the code-page layer provides: the system's
// own conversion of one code page, without the rules the layer adds on top
// ("?" for what does not come back, Latin-1 for what is unknown).
// code_page_win.cpp: MultiByteToWideChar / WideCharToMultiByte;
// code_page_posix.cpp: Qt's converters. Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// The ANSI code page of the user's locale, or what stands in for it.
int systemDefaultCodePage();
bool systemConvertsCodePage(int codePage);
// Only for code pages systemConvertsCodePage() accepts.
QString systemDecode(int codePage, QByteArrayView bytes);
// Characters the code page lacks come out as whatever the system puts in
// their place; the layer finds them by decoding the bytes again.
QByteArray systemEncode(int codePage, QStringView text);

}  // namespace platform
