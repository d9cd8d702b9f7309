/*
 * Converts text to GSM alphabet bytes and back through one table, kAlphabet, whose index is the
 * code. toGsmAlphabet() looks a character up with codeOf(), tries again without its accent, and
 * falls back to a question mark. fromGsmAlphabet() indexes the table directly, so a round trip
 * shows what such replacements made of the text.
 */
#include "platform/sms/gsm_alphabet.h"

#include <QList>

namespace platform {

namespace {

// The default alphabet by code; 0x1B is the escape to the extension table.
constexpr char16_t kAlphabet[128] = {
    u'@',      u'\u00A3', u'$',      u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',
    u'\u00F2', u'\u00C7', u'\n',     u'\u00D8', u'\u00F8', u'\r',     u'\u00C5', u'\u00E5',
    u'\u0394', u'_',      u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',
    u'\u03A3', u'\u0398', u'\u039E', u'\x1B',   u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',
    u' ',      u'!',      u'"',      u'#',      u'\u00A4', u'%',      u'&',      u'\'',
    u'(',      u')',      u'*',      u'+',      u',',      u'-',      u'.',      u'/',
    u'0',      u'1',      u'2',      u'3',      u'4',      u'5',      u'6',      u'7',
    u'8',      u'9',      u':',      u';',      u'<',      u'=',      u'>',      u'?',
    u'\u00A1', u'A',      u'B',      u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',      u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',
    u'P',      u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',
    u'X',      u'Y',      u'Z',      u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',
    u'\u00BF', u'a',      u'b',      u'c',      u'd',      u'e',      u'f',      u'g',
    u'h',      u'i',      u'j',      u'k',      u'l',      u'm',      u'n',      u'o',
    u'p',      u'q',      u'r',      u's',      u't',      u'u',      u'v',      u'w',
    u'x',      u'y',      u'z',      u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',
};

// The question mark has the same code in this alphabet as in ASCII, so it needs no lookup.
constexpr char kQuestionMark = 0x3F;
constexpr char16_t kEscape = 0x1B;
constexpr char16_t kCtrlZ = 0x1A;

// The code of c, or -1; the escape and Ctrl-Z codes are never given.
int codeOf(char32_t c) {
    // The table holds single UTF-16 units, so a character past 0xFFFF, such as an emoji, cannot be
    // in it.
    if (c > 0xFFFF) {
        return -1;
    }
    for (int code = 0; code < 128; ++code) {
        if (kAlphabet[code] == c) {
            // Code 0x1A is the Greek capital xi in the table, but as a byte it would end the
            // message early; xi therefore counts as not found and is sent as "?".
            return code == kEscape || code == kCtrlZ ? -1 : code;
        }
    }
    return -1;
}

// c without its accents: the first character of its canonical decomposition.
char32_t withoutAccent(char32_t c) {
    // U+00E3 (a with tilde) decomposes into U+0061 U+0303, and the first of these is the plain
    // "a". A character with no decomposition comes back unchanged, so its second lookup fails like
    // the first.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    const QList<uint> points = decomposed.toUcs4();
    return points.isEmpty() ? c : points.first();
}

}  // namespace

QByteArray toGsmAlphabet(const QString& text) {
    QByteArray bytes;
    for (const uint point : text.toUcs4()) {
        int code = codeOf(point);
        // Accents are dropped only when the direct lookup fails: "é" keeps its own code 0x05, "ã"
        // becomes 0x61 and "€" becomes 0x3F. In text that is already decomposed the combining
        // accent is a character of its own and gives an extra "?".
        if (code < 0) {
            code = codeOf(withoutAccent(point));
        }
        bytes.append(code < 0 ? kQuestionMark : static_cast<char>(code));
    }
    return bytes;
}

QString fromGsmAlphabet(const QByteArray& bytes) {
    QString text;
    for (const char byte : bytes) {
        // char may be signed: without the cast, byte 0x80 would be negative, pass the test below
        // and index before the table.
        const auto code = static_cast<unsigned char>(byte);
        text.append(code < 128 ? QChar(kAlphabet[code]) : QChar(u'?'));
    }
    return text;
}

}  // namespace platform
