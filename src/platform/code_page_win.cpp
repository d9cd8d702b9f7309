// The code-page layer on Windows: the system's own converters by code-page
// number, so no converter library (ICU) is needed.
#include <windows.h>

#include <QtGlobal>

#include "platform/code_page.h"
#include "platform/code_page_system.h"

namespace platform {

namespace {

// The system's converters take int lengths: longer texts go in slices.
constexpr qsizetype kSlice = qsizetype{1} << 28;

UINT windowsCodePage(int codePage) {
    return static_cast<UINT>(codePage);
}

// Where a slice of bytes starting at a character boundary may end without
// cutting a character in two (UTF-8 and the double-byte code pages).
qsizetype byteSliceEnd(int codePage, QByteArrayView bytes, qsizetype start) {
    // When the rest fits in one slice, it ends with the text and no boundary has to be sought.
    const qsizetype end = qMin(bytes.size(), start + kSlice);
    if (end == bytes.size()) {
        return end;
    }
    if (codePage == kCodePageUtf8) {
        qsizetype cut = end;
        // bytes[cut] would open the next slice, so it must not be a continuation byte (binary
        // 10xxxxxx). With "é" as C3 A9 and cut on A9, one step back puts both bytes in the next
        // slice. Stopping at start + 1 keeps the slice from being empty, which would make
        // systemDecode() loop forever.
        while (cut > start + 1 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        return cut;
    }
    CPINFO info{};
    // With one byte per character, any position is a boundary.
    if (GetCPInfo(windowsCodePage(codePage), &info) == 0 || info.MaxCharSize < 2) {
        return end;
    }
    // A trail byte may have the same value as a lead byte, so boundaries cannot be found by
    // looking back from the end; the walk starts at start, a known boundary.
    qsizetype i = start;
    while (i < end) {
        const bool lead =
            IsDBCSLeadByteEx(windowsCodePage(codePage), static_cast<BYTE>(bytes[i])) != 0;
        const qsizetype next = i + (lead ? 2 : 1);
        // A lead byte in the last place would need the byte at end, so the slice stops before it
        // and the pair opens the next one.
        if (next > end) {
            break;
        }
        i = next;
    }
    return i;
}

QString decodeSlice(int codePage, QByteArrayView bytes) {
    const int size = static_cast<int>(bytes.size());
    // The first call, without a buffer, only counts the UTF-16 units; the second fills a string of
    // that size.
    const int needed =
        MultiByteToWideChar(windowsCodePage(codePage), 0, bytes.data(), size, nullptr, 0);
    if (needed <= 0) {
        return QString();
    }
    QString text(needed, Qt::Uninitialized);
    const int written = MultiByteToWideChar(windowsCodePage(codePage), 0, bytes.data(), size,
                                            reinterpret_cast<wchar_t*>(text.data()), needed);
    text.truncate(qMax(written, 0));
    return text;
}

QByteArray encodeSlice(int codePage, QStringView text) {
    const int size = static_cast<int>(text.size());
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    // The last two arguments must stay null: for UTF-8 the system refuses a default character or a
    // used-default flag. Substitutions are therefore found by decoding again in code_page.cpp.
    const int needed =
        WideCharToMultiByte(windowsCodePage(codePage), 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return QByteArray();
    }
    QByteArray bytes(needed, Qt::Uninitialized);
    const int written = WideCharToMultiByte(windowsCodePage(codePage), 0, wide, size, bytes.data(),
                                            needed, nullptr, nullptr);
    bytes.truncate(qMax(written, 0));
    return bytes;
}

}  // namespace

int systemDefaultCodePage() {
    return static_cast<int>(GetACP());
}

bool systemConvertsCodePage(int codePage) {
    // Zero is refused because the converters take it as the current ANSI code page (CP_ACP), not
    // as a page of its own.
    return codePage > 0 && IsValidCodePage(windowsCodePage(codePage)) != 0;
}

QString systemDecode(int codePage, QByteArrayView bytes) {
    QString text;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = byteSliceEnd(codePage, bytes, start);
        text += decodeSlice(codePage, bytes.sliced(start, end - start));
        start = end;
    }
    return text;
}

QByteArray systemEncode(int codePage, QStringView text) {
    QByteArray bytes;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = qMin(text.size(), start + kSlice);
        // text[end] is the first unit of the next slice. If a pair lies at units 268435455 and
        // 268435456, end moves back to 268435455 and both halves go into the next slice.
        if (end < text.size() && QChar::isLowSurrogate(text[end].unicode())) {
            --end;  // a surrogate pair stays whole
        }
        bytes += encodeSlice(codePage, text.sliced(start, end - start));
        start = end;
    }
    return bytes;
}

}  // namespace platform
