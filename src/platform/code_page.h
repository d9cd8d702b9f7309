// The 8-bit code pages of request, result and rich-text files, by their
// Windows numbers (1252, 850, 932, 65001 ...), and the names settings give
// them. On Windows the system converts (code_page_win.cpp), so the program
// needs no ICU there; elsewhere Qt's converters do (code_page_posix.cpp).
// Both give the same characters for every byte a code page defines, and
// the same rule for what a code page cannot hold: such a character (one
// that would not come back as itself) is written as "?".
// Stateless; any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

inline constexpr int kCodePageLatin1 = 28591;
inline constexpr int kCodePageUtf8 = 65001;

// The code page of text files when no setting names one: the ANSI code page
// of the user's locale on Windows, 1252 elsewhere.
int defaultCodePage();
// The default code page's name ("windows-1252").
QString defaultCodePageName();

// The number a name stands for: "windows-1252", "cp850", "IBM850",
// "ibm-850", "1252", "Shift_JIS", "UTF-8", "ISO-8859-15" and the like, in
// any letter case, and "System" for the default code page. 0 for a name
// that is none of these.
int codePageNumber(QByteArrayView name);

// Whether this system converts the code page.
bool isCodePageAvailable(int codePage);

// Bytes in the code page as text, each call on its own (no state is kept
// between calls). A code page this system does not convert reads as Latin-1.
QString decodeCodePage(int codePage, QByteArrayView bytes);

// Text as bytes in the code page; every character the code page cannot
// hold becomes one "?". A code page this system does not convert writes
// Latin-1.
QByteArray encodeCodePage(int codePage, QStringView text);

}  // namespace platform
