/*
 * Turns code-page names into Windows numbers and converts text both ways on top of the system
 * functions of code_page_system.h. Both directions first replace a number the system cannot
 * convert with Latin-1, so callers who must know ask isCodePageAvailable() beforehand. Encoding
 * tries the whole text at once and checks it by decoding it again; only when that differs does it
 * go character by character to place the "?" marks.
 */
#include "platform/code_page.h"

#include <QHash>

#include "platform/code_page_system.h"

namespace platform {

namespace {

struct NamedCodePage {
    const char* name;  // lower case
    int codePage;
};

// Names that carry no number of their own. Names with a number
// ("windows-1250", "cp850", "IBM437", "1252") are read by numberedName().
constexpr NamedCodePage kNames[] = {
    {"shift_jis", 932},     {"shift-jis", 932},       {"sjis", 932},
    {"windows-31j", 932},   {"ms_kanji", 932},        {"gbk", 936},
    {"gb2312", 936},        {"euc-kr", 949},          {"ks_c_5601-1987", 949},
    {"big5", 950},          {"johab", 1361},          {"macintosh", 10000},
    {"us-ascii", 20127},    {"ascii", 20127},         {"koi8-r", 20866},
    {"koi8-u", 21866},      {"latin1", 28591},        {"iso-8859-1", 28591},
    {"iso-8859-2", 28592},  {"iso-8859-3", 28593},    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},  {"iso-8859-6", 28596},    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},  {"iso-8859-9", 28599},    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605}, {"utf-8", kCodePageUtf8}, {"utf8", kCodePageUtf8},
};

// "windows-1252", "cp850", "ibm850", "ibm-850" or "1252" -> the number.
int numberedName(QByteArrayView name) {
    // "ibm-" has to come before "ibm": otherwise "ibm-850" would leave "-850", which the digit
    // loop rejects. At most one prefix is removed.
    for (const QByteArrayView prefix : {QByteArrayView("windows-"), QByteArrayView("ibm-"),
                                        QByteArrayView("ibm"), QByteArrayView("cp")}) {
        if (name.startsWith(prefix)) {
            name = name.sliced(prefix.size());
            break;
        }
    }
    // Five digits are enough for 65001 and keep the sum below from overflowing an int.
    if (name.isEmpty() || name.size() > 5) {
        return 0;
    }
    int number = 0;
    for (const char digit : name) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

// The test for > 0 comes first, so the 0 of an unknown name goes straight to Latin-1 without
// asking the system.
int usableCodePage(int codePage) {
    return codePage > 0 && systemConvertsCodePage(codePage) ? codePage : kCodePageLatin1;
}

// The piece of text from index on that makes one character: a surrogate
// pair, or a single code unit.
qsizetype characterLength(QStringView text, qsizetype index) {
    // A surrogate without its partner, also at the very end of the text, counts as one unit, so
    // the caller's loop moves on by at least 1.
    return QChar::isHighSurrogate(text[index].unicode()) && index + 1 < text.size() &&
                   QChar::isLowSurrogate(text[index + 1].unicode())
               ? 2
               : 1;
}

// Character by character: what does not come back as itself becomes "?".
QByteArray encodeCheckingEachCharacter(int codePage, QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each distinct character is converted once. The keys are views into text, which outlives this
    // table.
    QHash<QStringView, QByteArray> known;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        const QStringView character = text.sliced(i, length);
        auto found = known.constFind(character);
        if (found == known.constEnd()) {
            QByteArray encoded = systemEncode(codePage, character);
            // Catches both a substitute mark and a look-alike letter: "€" written to Latin-1
            // cannot decode to "€" again, so it becomes "?".
            if (systemDecode(codePage, encoded) != character) {
                encoded = QByteArrayLiteral("?");
            }
            found = known.insert(character, encoded);
        }
        bytes += *found;
        i += length;
    }
    return bytes;
}

}  // namespace

int defaultCodePage() {
    return systemDefaultCodePage();
}

QString defaultCodePageName() {
    // codePageNumber() reads this name back to the same number, since it strips "windows-" and
    // parses the rest.
    return QStringLiteral("windows-%1").arg(defaultCodePage());
}

int codePageNumber(QByteArrayView name) {
    const QByteArray lower = name.trimmed().toByteArray().toLower();
    if (lower == "system") {
        return defaultCodePage();
    }
    for (const NamedCodePage& named : kNames) {
        if (lower == named.name) {
            return named.codePage;
        }
    }
    // The number is not checked against the system: "cp99999" gives 99999, which the conversions
    // then treat as Latin-1.
    return numberedName(lower);
}

bool isCodePageAvailable(int codePage) {
    return codePage > 0 && systemConvertsCodePage(codePage);
}

QString decodeCodePage(int codePage, QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return QString();
    }
    return systemDecode(usableCodePage(codePage), bytes);
}

QByteArray encodeCodePage(int codePage, QStringView text) {
    if (text.isEmpty()) {
        return QByteArray();
    }
    const int usable = usableCodePage(codePage);
    // Most texts hold only characters the code page has: one conversion
    // each way shows it.
    QByteArray bytes = systemEncode(usable, text);
    // Compares the whole text, so a single character that is lost or altered sends all of it
    // through the slower path.
    if (systemDecode(usable, bytes) == text) {
        return bytes;
    }
    return encodeCheckingEachCharacter(usable, text);
}

}  // namespace platform
