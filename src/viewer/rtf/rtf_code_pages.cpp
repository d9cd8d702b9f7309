/*
 * Turns the code page and font charset numbers of an RTF file into text decoders. A charset first
 * maps to a code page number, and that number to the first candidate name Qt has a converter for.
 * Decoding and the known-page test share this lookup, so both see the same fallback to
 * windows-1252.
 */
#include "viewer/rtf/rtf_code_pages.h"

#include <QList>

#include "platform/code_page.h"

namespace rtf {

namespace {

// Names a converter may know a Windows code page by, most likely first.
QList<QByteArray> candidateNames(int codePage) {
    switch (codePage) {
        case 932:
            return {"Shift_JIS"};
        case 936:
            return {"GBK"};
        case 949:
            return {"windows-949", "EUC-KR"};
        case 950:
            return {"Big5"};
        case 1361:
            return {"johab"};
        case 10000:
            return {"macintosh"};
        case 20127:
            return {"US-ASCII"};
        case 28591:
            return {"ISO-8859-1"};
        case 65001:
            return {"UTF-8"};
        default:
            break;
    }
    const QByteArray number = QByteArray::number(codePage);
    // Tried in order: 437 gives windows-437, then IBM437, then cp437.
    return {"windows-" + number, "IBM" + number, "cp" + number};
}

QByteArray converterName(int codePage) {
    // Zero and negative numbers skip the search and get the fallback name.
    if (codePage > 0) {
        for (const QByteArray& name : candidateNames(codePage)) {
            if (QStringDecoder(name.constData()).isValid()) {
                return name;
            }
        }
    }
    return "windows-1252";
}

}  // namespace

int codePageOfCharset(int charset) {
    switch (charset) {
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return 0;
    }
}

bool isKnownCodePage(int codePage) {
    // The fallback name also stands for failure, so it counts as known only when 1252 itself was
    // asked for; 0 is therefore unknown.
    return converterName(codePage) != "windows-1252" || codePage == 1252;
}

QString CodePageDecoders::decode(int codePage, const QByteArray& bytes) {
    auto found = decoders_.find(codePage);
    if (found == decoders_.end()) {
        // Stored under the number asked for, so a later call with it skips the name search.
        found =
            decoders_.emplace(codePage, platform::codePageDecoder(converterName(codePage))).first;
    }
    // The decoder is reused between calls; without the reset, a multibyte character cut off at the
    // end of one call could spill into the next.
    found->second.resetState();
    return found->second.decode(bytes);
}

}  // namespace rtf
