// The Windows code pages an RTF file names (\ansicpg, \cpg, and the
// character set of a font, \fcharset), converted by our code-page layer.
// Owned by the reader; one thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace rtf {

// What a file without \ansicpg is written in.
inline constexpr int kDefaultCodePage = 1252;

// The code page of a font's \fcharset; 0 for the ANSI and default sets,
// which follow the document's \ansicpg.
int codePageOfCharset(int charset);

// Whether a converter knows the code page.
bool isKnownCodePage(int codePage);

class CodePageDecoders {
  public:
    // The bytes as text in the code page; an unknown code page reads as
    // Windows-1252.
    QString decode(int codePage, const QByteArray& bytes);
};

}  // namespace rtf
