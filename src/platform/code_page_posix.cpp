// The code-page layer off Windows: Qt's converters (ICU) by the names they
// know the Windows code pages by.
#include <QList>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>
#include <map>
#include <optional>

#include "platform/code_page.h"
#include "platform/code_page_system.h"

namespace platform {

namespace {

// Names a converter may know a Windows code page by, most likely first.
QList<QByteArray> candidateNames(int codePage) {
    switch (codePage) {
        case 932:
            return {"windows-31j", "Shift_JIS"};
        case 936:
            return {"GBK", "windows-936"};
        case 949:
            return {"windows-949", "EUC-KR"};
        case 950:
            return {"windows-950", "Big5"};
        case 1361:
            return {"johab"};
        case 10000:
            return {"macintosh"};
        case 20127:
            return {"US-ASCII"};
        case 20866:
            return {"KOI8-R"};
        case 21866:
            return {"KOI8-U"};
        case kCodePageUtf8:
            return {"UTF-8"};
        default:
            break;
    }
    if (codePage > 28590 && codePage <= 28605) {
        return {"ISO-8859-" + QByteArray::number(codePage - 28590)};
    }
    const QByteArray number = QByteArray::number(codePage);
    return {"windows-" + number, "IBM" + number, "cp" + number};
}

// ICU's IBM PC code pages (437, 850, ...) swap three control codes against
// Windows: byte 0x1A reads as U+001C, 0x1C as U+007F and 0x7F as U+001A.
constexpr char16_t kSwappedBytes[] = {0x1A, 0x1C, 0x7F};
constexpr char16_t kSwappedReadings[] = {0x1C, 0x7F, 0x1A};

struct Converter {
    QByteArray name;
    bool controlsSwapped = false;
};

std::optional<Converter> findConverter(int codePage) {
    for (const QByteArray& name : candidateNames(codePage)) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) {
            const QString controls = decoder.decode(QByteArrayView("\x1A\x1C\x7F"));
            return Converter{name, controls == QStringView(kSwappedReadings, 3)};
        }
    }
    return std::nullopt;
}

// Looked up once per code page: trying names costs more than converting.
const std::optional<Converter>& converter(int codePage) {
    static QMutex mutex;
    static std::map<int, std::optional<Converter>> known;
    const QMutexLocker lock(&mutex);
    auto found = known.find(codePage);
    if (found == known.end()) {
        found = known.emplace(codePage, findConverter(codePage)).first;
    }
    return found->second;  // entries are never removed
}

// Puts each of the three controls where the other side expects it.
void swapControls(QString& text, const char16_t (&from)[3], const char16_t (&to)[3]) {
    for (QChar& c : text) {
        for (int i = 0; i < 3; ++i) {
            if (c.unicode() == from[i]) {
                c = QChar(to[i]);
                break;
            }
        }
    }
}

}  // namespace

int systemDefaultCodePage() {
    return 1252;  // what the management application writes
}

bool systemConvertsCodePage(int codePage) {
    return converter(codePage).has_value();
}

QString systemDecode(int codePage, QByteArrayView bytes) {
    // Opening a converter costs more than a short conversion, and texts
    // often come in short pieces: each thread keeps its own.
    thread_local std::map<int, QStringDecoder> decoders;
    const Converter& found = *converter(codePage);
    auto decoder = decoders.find(codePage);
    if (decoder == decoders.end()) {
        // A byte-order mark stays a character, as on Windows.
        decoder =
            decoders
                .emplace(codePage, QStringDecoder(found.name.constData(),
                                                  QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom))
                .first;
    }
    decoder->second.resetState();
    QString text = decoder->second.decode(bytes);
    if (found.controlsSwapped) {
        swapControls(text, kSwappedReadings, kSwappedBytes);
    }
    return text;
}

QByteArray systemEncode(int codePage, QStringView text) {
    thread_local std::map<int, QStringEncoder> encoders;
    const Converter& found = *converter(codePage);
    auto encoder = encoders.find(codePage);
    if (encoder == encoders.end()) {
        encoder = encoders
                      .emplace(codePage, QStringEncoder(found.name.constData(),
                                                        QStringConverter::Flag::Stateless))
                      .first;
    }
    encoder->second.resetState();
    if (!found.controlsSwapped) {
        return encoder->second.encode(text);
    }
    QString swapped = text.toString();
    swapControls(swapped, kSwappedBytes, kSwappedReadings);
    return encoder->second.encode(swapped);
}

}  // namespace platform
