/*
 * Rebuilds a TrueType font around a chosen set of glyphs. The tables of the face go into a map by
 * tag; 'loca' is decoded into checked offsets, the chosen glyphs are widened by the parts
 * composites refer to, and a new 'glyf' and 'loca' are written from that set. The other kept
 * tables are copied, with small changes to 'head' and 'post', and the font is assembled with new
 * checksums. Offsets and component ids are checked while they are read, so the later steps index
 * with them directly. Bad input ends in an ErroRelatorio.
 */
#include "engine/font_subset.h"

#include <QByteArrayView>
#include <QtEndian>
#include <cstring>

#include "engine/erro_relatorio.h"

namespace engine {

namespace {

// Flags of a component record of a composite glyph ('glyf' table).
constexpr quint16 kArg1And2AreWords = 0x0001;
constexpr quint16 kWeHaveAScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kWeHaveAnXAndYScale = 0x0040;
constexpr quint16 kWeHaveATwoByTwo = 0x0080;

// Layout of 'head', 'maxp' and a glyph header.
constexpr qsizetype kHeadSize = 54;
constexpr qsizetype kHeadCheckSumAdjustment = 8;
constexpr qsizetype kHeadMagicNumber = 12;
// 0 means 'loca' holds 16-bit halved offsets, 1 means 32-bit byte offsets; readGlyphData rejects
// other values.
constexpr qsizetype kHeadIndexToLocFormat = 50;
constexpr quint32 kMagicNumber = 0x5F0F3CF5;
constexpr qsizetype kMaxpNumGlyphs = 4;
constexpr qsizetype kGlyphHeaderSize = 10;

// checkSumAdjustment = kCheckSumBase - checksum of the whole font.
constexpr quint32 kCheckSumBase = 0xB1B0AFBA;
constexpr qsizetype kPostHeaderSize = 32;
constexpr quint32 kPostVersion3 = 0x00030000;
// Largest 'glyf' a short 'loca' (offset / 2 in 16 bits) can address.
constexpr qsizetype kShortLocaLimit = 2 * 0xFFFF;

// Tags are four bytes, so "cvt " needs its trailing space: assembleFont writes the tag as it
// stands, and a shorter one would shift the directory. The order here does not matter, since the
// map sorts the tags.
constexpr const char* kKeptTables[] = {"head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "cvt ",
                                       "fpgm", "prep", "glyf", "loca", "name", "post"};
constexpr const char* kRequiredTables[] = {"head", "hhea", "maxp", "hmtx", "glyf", "loca"};

[[noreturn]] void malformed(const QString& problem) {
    throw ErroRelatorio(QStringLiteral("fonte TrueType inválida: %1").arg(problem));
}

// The read and write helpers do no bounds check of their own; callers compare with the table size
// first.
quint16 readU16(QByteArrayView data, qsizetype at) {
    return qFromBigEndian<quint16>(data.data() + at);
}

quint32 readU32(QByteArrayView data, qsizetype at) {
    return qFromBigEndian<quint32>(data.data() + at);
}

void writeU16(QByteArray& data, qsizetype at, quint16 value) {
    qToBigEndian(value, data.data() + at);
}

void writeU32(QByteArray& data, qsizetype at, quint32 value) {
    qToBigEndian(value, data.data() + at);
}

void appendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Rounds up to a multiple of 4: 5 gives 8, 8 stays 8.
qsizetype padded(qsizetype size) {
    return (size + 3) & ~qsizetype(3);
}

// Sum of the big-endian 32-bit words of data, the last one completed with zeros.
quint32 checkSum(QByteArrayView data) {
    quint32 sum = 0;
    const qsizetype whole = data.size() & ~qsizetype(3);
    for (qsizetype at = 0; at < whole; at += 4) {
        sum += readU32(data, at);
    }
    // The leftover bytes fill a word from its high end: with two left, the first is shifted by 24
    // and the second by 16. The sum therefore equals that of the zero-padded table.
    for (qsizetype at = whole; at < data.size(); ++at) {
        sum += quint32(quint8(data[at])) << (8 * (3 - (at - whole)));
    }
    return sum;
}

// The reference points into the map, so it lasts as long as the entry does.
const QByteArray& table(const FontTables& tables, const char* tag) {
    const auto found = tables.find(QByteArray(tag));
    if (found == tables.end()) {
        malformed(QStringLiteral("tabela %1 ausente").arg(QLatin1StringView(tag)));
    }
    return found->second;
}

// Where each glyph lies in 'glyf': glyph g is glyf[offsets[g], offsets[g + 1]).
struct GlyphData {
    // A view into the map given to readGlyphData, which must outlive this object.
    QByteArrayView glyf;
    // One entry more than there are glyphs, never decreasing and never past the end of glyf.
    // glyph() relies on this when it slices.
    std::vector<quint32> offsets;

    quint32 count() const { return quint32(offsets.size() - 1); }
    QByteArrayView glyph(quint32 id) const {
        return glyf.sliced(offsets[id], offsets[id + 1] - offsets[id]);
    }
};

GlyphData readGlyphData(const FontTables& tables) {
    const QByteArray& head = table(tables, "head");
    const QByteArray& maxp = table(tables, "maxp");
    if (head.size() < kHeadSize || readU32(head, kHeadMagicNumber) != kMagicNumber) {
        malformed(QStringLiteral("tabela head corrompida"));
    }
    if (maxp.size() < kMaxpNumGlyphs + 2 || readU16(maxp, kMaxpNumGlyphs) == 0) {
        malformed(QStringLiteral("tabela maxp corrompida"));
    }
    const quint16 format = readU16(head, kHeadIndexToLocFormat);
    if (format > 1) {
        malformed(QStringLiteral("formato de loca desconhecido (%1)").arg(format));
    }
    const QByteArray& loca = table(tables, "loca");
    // The extra entry marks the end of the last glyph: 3 glyphs need 4 entries, which is 8 bytes
    // in the short format and 16 in the long one.
    const qsizetype entries = qsizetype(readU16(maxp, kMaxpNumGlyphs)) + 1;
    const qsizetype entrySize = format == 0 ? 2 : 4;
    if (loca.size() < entries * entrySize) {
        malformed(QStringLiteral("tabela loca curta demais"));
    }
    GlyphData data{table(tables, "glyf"), {}};
    data.offsets.resize(entries);
    for (qsizetype i = 0; i < entries; ++i) {
        // The short format stores half the offset, so a stored 50 means byte 100.
        const quint32 offset =
            format == 0 ? 2 * quint32(readU16(loca, 2 * i)) : readU32(loca, 4 * i);
        // An offset equal to the previous one is accepted: it denotes an empty glyph.
        if ((i > 0 && offset < data.offsets[i - 1]) || offset > quint64(data.glyf.size())) {
            malformed(QStringLiteral("tabela loca corrompida no glifo %1").arg(i));
        }
        data.offsets[i] = offset;
    }
    return data;
}

// Appends to pending the components of glyph id when it is a composite glyph.
void appendComponents(const GlyphData& data, quint32 id, std::vector<quint32>& pending) {
    const QByteArrayView glyph = data.glyph(id);
    if (glyph.isEmpty()) {
        return;
    }
    if (glyph.size() < kGlyphHeaderSize) {
        malformed(QStringLiteral("glifo %1 truncado").arg(id));
    }
    // The header starts with the contour count, which is negative for a composite. A simple glyph
    // refers to no others.
    if (qint16(readU16(glyph, 0)) >= 0) {
        return;
    }
    qsizetype at = kGlyphHeaderSize;
    quint16 flags = 0;
    do {
        // Flags and component id take 4 bytes and must be there before they are read. The
        // arguments and scale are merely skipped, so a record cut short there is caught by this
        // test on the next round or, for the last record, by the one after the loop.
        if (at + 4 > glyph.size()) {
            malformed(QStringLiteral("glifo composto %1 truncado").arg(id));
        }
        flags = readU16(glyph, at);
        const quint16 component = readU16(glyph, at + 2);
        if (component >= data.count()) {
            malformed(QStringLiteral("glifo composto %1 usa o glifo inexistente %2")
                          .arg(id)
                          .arg(component));
        }
        pending.push_back(component);
        // A record with word arguments and a single scale takes 4 + 4 + 2 = 10 bytes.
        at += 4 + ((flags & kArg1And2AreWords) ? 4 : 2);
        if (flags & kWeHaveAScale) {
            at += 2;
        } else if (flags & kWeHaveAnXAndYScale) {
            at += 4;
        } else if (flags & kWeHaveATwoByTwo) {
            at += 8;
        }
    } while (flags & kMoreComponents);
    if (at > glyph.size()) {
        malformed(QStringLiteral("glifo composto %1 truncado").arg(id));
    }
}

// Which glyphs stay: glyph 0, the asked ones and, recursively, the components
// of composite glyphs. Each glyph is walked once, so a cycle ends the walk.
std::vector<char> keptGlyphs(const GlyphData& data, const std::vector<quint32>& glyphs) {
    std::vector<char> kept(data.count(), 0);
    std::vector<quint32> pending{0};
    for (const quint32 id : glyphs) {
        // Asked ids are checked here and component ids in appendComponents, so the index into kept
        // below stays in range.
        if (id >= data.count()) {
            malformed(
                QStringLiteral("o glifo %1 não existe (a fonte tem %2)").arg(id).arg(data.count()));
        }
        pending.push_back(id);
    }
    while (!pending.empty()) {
        const quint32 id = pending.back();
        pending.pop_back();
        // An id can be pending several times, asked for twice or shared by composites; later
        // copies are dropped here.
        if (!kept[id]) {
            kept[id] = 1;
            appendComponents(data, id, pending);
        }
    }
    return kept;
}

struct SubsetGlyphs {
    QByteArray glyf;
    QByteArray loca;
    bool longLoca = false;
};

// 'glyf' with the kept glyphs only, each at a 4-byte boundary, and its 'loca'
// in the short format whenever the new 'glyf' is small enough.
SubsetGlyphs subsetGlyphs(const GlyphData& data, const std::vector<char>& kept) {
    std::vector<quint32> offsets(data.offsets.size(), 0);
    qsizetype size = 0;
    for (quint32 id = 0; id < data.count(); ++id) {
        // A dropped glyph gets the same offset as its successor, hence length zero, and the ids
        // after it do not move. With glyph 0 kept (10 bytes), 1 dropped and 2 kept (6 bytes), the
        // offsets are 0, 12, 12 and 20.
        offsets[id] = quint32(size);
        if (kept[id]) {
            size += padded(data.glyph(id).size());
        }
    }
    offsets.back() = quint32(size);

    SubsetGlyphs result;
    result.glyf = QByteArray(size, '\0');
    for (quint32 id = 0; id < data.count(); ++id) {
        if (kept[id] && !data.glyph(id).isEmpty()) {
            std::memcpy(result.glyf.data() + offsets[id], data.glyph(id).data(),
                        data.glyph(id).size());
        }
    }
    result.longLoca = size > kShortLocaLimit;
    result.loca.reserve(qsizetype(offsets.size()) * (result.longLoca ? 4 : 2));
    for (const quint32 offset : offsets) {
        if (result.longLoca) {
            appendU32(result.loca, offset);
        } else {
            // Halving loses nothing because each offset is a multiple of 4.
            appendU16(result.loca, quint16(offset / 2));
        }
    }
    return result;
}

// The font file: table directory (tags in order, binary search fields, table
// checksums) and the tables, each padded to 4 bytes; then head's
// checkSumAdjustment for the whole file.
QByteArray assembleFont(const FontTables& tables) {
    // power ends as the largest power of two not above count. For 13 tables it is 8 and log2 is 3,
    // so the search fields are 128, 3 and 208 - 128 = 80.
    const auto count = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    qsizetype size = 12 + 16 * qsizetype(count);
    for (const auto& [tag, data] : tables) {
        size += padded(data.size());
    }
    QByteArray font;
    font.reserve(size);
    appendU32(font, 0x00010000);
    appendU16(font, count);
    appendU16(font, quint16(power * 16));
    appendU16(font, log2);
    appendU16(font, quint16(count * 16 - power * 16));

    qsizetype offset = 12 + 16 * qsizetype(count);
    qsizetype headOffset = -1;
    // Both loops walk the map in the same tag order, so the offsets announced here match where the
    // second loop puts the data.
    for (const auto& [tag, data] : tables) {
        font.append(tag);
        appendU32(font, checkSum(data));
        appendU32(font, quint32(offset));
        // The directory records the true length; the padding counts only towards the next offset.
        appendU32(font, quint32(data.size()));
        if (tag == "head") {
            headOffset = offset;
        }
        offset += padded(data.size());
    }
    for (const auto& [tag, data] : tables) {
        font.append(data);
        font.append(padded(data.size()) - data.size(), '\0');
    }
    // The sum must be taken while the field is still zero, which subsetTrueTypeTables sees to.
    // That function also demands 'head', so headOffset has been set by now.
    writeU32(font, headOffset + kHeadCheckSumAdjustment, kCheckSumBase - checkSum(font));
    return font;
}

}  // namespace

bool hasTrueTypeOutlines(const QRawFont& font) {
    return font.isValid() && !font.fontTable("loca").isEmpty() && !font.fontTable("glyf").isEmpty();
}

// Tables the face lacks are left out of the map, so an invalid font fails on the missing 'head'.
// Errors are thrown again with the family name in front when there is one.
QByteArray subsetTrueType(const QRawFont& font, const std::vector<quint32>& glyphs) {
    FontTables tables;
    for (const char* tag : kKeptTables) {
        QByteArray data = font.isValid() ? font.fontTable(tag) : QByteArray();
        if (!data.isEmpty()) {
            tables.emplace(QByteArray(tag), std::move(data));
        }
    }
    try {
        return subsetTrueTypeTables(tables, glyphs);
    } catch (const ErroRelatorio& erro) {
        if (font.familyName().isEmpty()) {
            throw;
        }
        throw ErroRelatorio(QStringLiteral("%1: %2").arg(font.familyName(), erro.mensagem()));
    }
}

QByteArray subsetTrueTypeTables(const FontTables& tables, const std::vector<quint32>& glyphs) {
    // Called just for its exception: 'hhea' and 'hmtx' are copied without being read, so their
    // absence would otherwise go unnoticed.
    for (const char* tag : kRequiredTables) {
        table(tables, tag);
    }
    const GlyphData data = readGlyphData(tables);
    const SubsetGlyphs subset = subsetGlyphs(data, keptGlyphs(data, glyphs));

    FontTables out;
    for (const char* tag : kKeptTables) {
        const auto found = tables.find(QByteArray(tag));
        if (found != tables.end()) {
            out.emplace(found->first, found->second);
        }
    }
    out[QByteArray("glyf")] = subset.glyf;
    out[QByteArray("loca")] = subset.loca;
    // Glyph names are not needed where glyphs are addressed by id, and they
    // take half of a small subset: 'post' keeps its header as version 3.
    const auto post = out.find(QByteArray("post"));
    // A 'post' shorter than its header is passed on unchanged.
    if (post != out.end() && post->second.size() >= kPostHeaderSize) {
        post->second.truncate(kPostHeaderSize);
        writeU32(post->second, 0, kPostVersion3);
    }
    QByteArray& head = out[QByteArray("head")];
    // Must happen before assembleFont, whose checksums of 'head' and of the whole file count this
    // field as zero.
    writeU32(head, kHeadCheckSumAdjustment, 0);
    // Has to agree with the width subsetGlyphs chose, or readers would misread every 'loca' entry.
    writeU16(head, kHeadIndexToLocFormat, subset.longLoca ? 1 : 0);
    return assembleFont(out);
}

}  // namespace engine
