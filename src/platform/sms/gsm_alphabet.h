// Text to the GSM 7-bit default alphabet (3GPP TS 23.038), one byte per
// character, as a modem set to AT+CSCS="GSM" takes a text-mode message.
// Characters outside the alphabet become their unaccented letter when that
// is in it ("ã" -> "a", "ç" -> "c"), else "?". The extension table (which
// needs the escape byte, which ends text entry) is not used, and neither is
// the byte 0x1A (it is Ctrl-Z, the end of the text). Pure; any thread.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The message bytes, one per character of text (code point).
QByteArray toGsmAlphabet(const QString& text);
// The text a GSM alphabet byte stands for (tests, logs); "?" past 0x7F.
QString fromGsmAlphabet(const QByteArray& bytes);

}  // namespace platform
