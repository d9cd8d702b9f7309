/*
 * Picks a face for each text style, hands out one-byte codes to glyphs as text is encoded, and
 * turns what was recorded into PDF font objects. addStyles() fills styles_ and faces_; encode()
 * then goes through code(), glyph() and assignCode(), which note glyphs and codes in the shared
 * Face. writeFonts() reads those notes, so it must follow the last encode(), and it stores the
 * object numbers that resources() prints. Glyph ids serve as CIDs throughout, which ties the
 * encoding maps, the width array and the subset font program together.
 */
#include "engine/pdf_fonts.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <array>
#include <charconv>

#include "engine/font_subset.h"

namespace engine {

// Up to 256 glyphs of a face drawn with one-byte codes: one font object.
struct PdfFonts::CodeGroup {
    std::array<quint16, 256> glyph{};     // by code
    std::array<char32_t, 256> unicode{};  // by code: the character first drawn with it
    std::array<bool, 256> taken{};
    // Equals the number of true entries in taken; at 256 the group is full and assignCode() moves
    // on to the next one.
    int count = 0;
    // Stays 0 until writeFace() sets it; resources() leaves out groups still at 0.
    int object = 0;  // the Type 0 font, once written
};

struct PdfFonts::Face {
    explicit Face(const QRawFont& raw) : glyphs(raw) {}
    GlyphTable glyphs;  // glyphs.face() is the face at 1000 pixels per em
    QByteArray baseName;
    bool bold = false;                  // the face's own design
    bool italic = false;                // likewise
    bool embedded = true;               // its licence allows embedding
    // Sorted by id, which the subset tag and the runs of the width array rely on. Glyphs that were
    // only measured enter it too, not just those given a code.
    std::map<quint16, char32_t> used;   // glyph id -> the first character drawn with it
    std::vector<CodeGroup> groups;      // code groups of the glyphs drawn, in order
    // Grown by assignCode() up to the highest glyph id coded so far, so an id past the end also
    // means no code yet. Code 5 of group 1 is stored as 261.
    std::vector<qint32> codeOfGlyph;    // by glyph id: group * 256 + code; -1 none yet
    // Spares encode() both the glyph lookup and the code lookup when a character repeats; code is
    // -1 until then.
    std::array<DrawnCode, 256> latin1;  // by Latin-1 character, once drawn
    QHash<quint16, QPainterPath> outlines;
};

namespace {

// Faces are loaded at this pixel size, so their metrics come out directly in the thousandths of an
// em that PDF fonts use.
constexpr double kEm = 1000.0;

// Drops all but ASCII letters and digits, so the result can stand in a PDF name without escapes:
// family "Some Sans", style "Bold" gives "SomeSans-Bold".
QByteArray baseNameOf(const QRawFont& raw) {
    QByteArray name;
    const auto keep = [&name](const QString& part) {
        for (const QChar c : part) {
            if (c.unicode() < 128 && c.isLetterOrNumber()) {
                name += static_cast<char>(c.unicode());
            }
        }
    };
    keep(raw.familyName());
    name += '-';
    keep(raw.styleName());
    return name;
}

// The pixel size is left out on purpose of sharing: styles that differ only in size get the same
// key and so one embedded face.
QString faceKey(const QRawFont& raw) {
    return raw.familyName() + u'|' + raw.styleName() + u'|' + QString::number(raw.weight()) + u'|' +
           QString::number(raw.style());
}

// The caller must know that the table reaches offset + 2; writeFace() calls it only after checking
// the length of 'head'.
qint16 int16At(const QByteArray& table, qsizetype offset) {
    return qFromBigEndian<qint16>(table.constData() + offset);
}

// The face's licence allows embedding its outlines: OS/2 fsType is neither
// "restricted licence" (usage bits 0-3 exactly 2) nor "bitmap embedding only"
// (bit 9).
bool licenceAllowsEmbedding(const QRawFont& raw) {
    const QByteArray os2 = raw.fontTable("OS/2");
    // fsType fills bytes 8 and 9. A missing table reads as empty, and a face that states no
    // restriction counts as embeddable.
    if (os2.size() < 10) {
        return true;
    }
    const quint16 fsType = qFromBigEndian<quint16>(os2.constData() + 8);
    // The usage bits are compared as a whole: 0x0002 forbids embedding, while 0x000A, which also
    // sets a more permissive bit, allows it.
    return (fsType & 0x000F) != 0x0002 && (fsType & 0x0200) == 0;
}

// Whether the face's own design is bold and italic, from its tables (the raw
// font reports the weight and slant asked for, even when they are synthesized).
void readDesign(const QRawFont& raw, bool* bold, bool* italic) {
    const QByteArray head = raw.fontTable("head");
    // macStyle fills bytes 44 and 45. With both tables missing or short, the outputs keep the
    // values the caller gave them.
    if (head.size() >= 46) {
        const quint16 macStyle = qFromBigEndian<quint16>(head.constData() + 44);
        *bold = (macStyle & 1) != 0;
        *italic = (macStyle & 2) != 0;
    }
    const QByteArray os2 = raw.fontTable("OS/2");
    // 64 bytes reach the end of fsSelection at 62. Either table is enough to set a flag: macStyle
    // 0 with a weight class of 700 still counts as bold.
    if (os2.size() >= 64) {
        *bold = *bold || qFromBigEndian<quint16>(os2.constData() + 4) >= 600;
        // fsSelection: ITALIC (bit 0) or OBLIQUE (bit 9).
        *italic = *italic || (qFromBigEndian<quint16>(os2.constData() + 62) & 0x201) != 0;
    }
}

// Tag of a subset: six capital letters that change with the glyphs kept.
QByteArray subsetTag(const std::vector<quint32>& glyphs) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(glyphs.data()),
                                static_cast<qsizetype>(glyphs.size() * sizeof(quint32))));
    const QByteArray digest = hash.result();
    QByteArray tag;
    for (int i = 0; i < 6; ++i) {
        // Each digest byte is folded into 26 letters: 200 % 26 is 18, which gives 'S'. The caller
        // passes ids in ascending order, so the order of drawing does not change the tag.
        tag += static_cast<char>('A' + static_cast<unsigned char>(digest[i]) % 26);
    }
    return tag;
}

void appendHex4(QByteArray& out, quint32 value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char digits[4] = {kHex[(value >> 12) & 0xF], kHex[(value >> 8) & 0xF],
                            kHex[(value >> 4) & 0xF], kHex[value & 0xF]};
    out.append(digits, 4);
}

void appendUtf16Hex(QByteArray& out, char32_t codePoint) {
    // Characters beyond the 16-bit range need a surrogate pair: U+1F600 becomes D83DDE00, while
    // U+0041 becomes 0041.
    if (codePoint > 0xFFFF) {
        appendHex4(out, QChar::highSurrogate(codePoint));
        appendHex4(out, QChar::lowSurrogate(codePoint));
    } else {
        appendHex4(out, codePoint);
    }
}

void appendHex2(QByteArray& out, int value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

// The start of a CMap program: its name, type and the one-byte code space.
QByteArray cmapHeader(const QByteArray& systemInfo, const QByteArray& name, int type) {
    // The code space <00><FF> makes a reader take one byte per character, which must match the
    // single bytes encode() emits. Type 1 maps codes to CIDs, type 2 maps them to Unicode.
    return "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo" +
           systemInfo + "def\n/CMapName/" + name + " def\n/CMapType " + QByteArray::number(type) +
           " def\n1 begincodespacerange\n<00><FF>\nendcodespacerange\n";
}

constexpr char kCmapEnd[] = "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
constexpr char kIdentitySystem[] = "<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

// Writes the codes taken in group in blocks of at most 100 entries
// ("n begin<op> ... end<op>"), each line made by entry(code).
template <typename Entry>
void appendCodeBlocks(QByteArray& cmap, const std::array<bool, 256>& taken, const char* op,
                      Entry&& entry) {
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code) {
        if (taken[code]) {
            codes.push_back(code);
        }
    }
    // CMap operators accept at most 100 entries a block, so a full group of 256 codes is written
    // as blocks of 100, 100 and 56. Each block states its own count first.
    for (size_t start = 0; start < codes.size(); start += 100) {
        const size_t end = std::min(codes.size(), start + 100);
        cmap += QByteArray::number(static_cast<qulonglong>(end - start)) + " begin" + op + '\n';
        for (size_t i = start; i < end; ++i) {
            cmap += '<';
            appendHex2(cmap, codes[i]);
            cmap += '>';
            entry(cmap, codes[i]);
            cmap += '\n';
        }
        cmap += QByteArray("end") + op + '\n';
    }
}

}  // namespace

// The CMap that turns a group's one-byte codes into CIDs (glyph ids).
QByteArray PdfFonts::encodingMap(const CodeGroup& group, const QByteArray& name) {
    QByteArray cmap = cmapHeader(kIdentitySystem, name, 1);
    // Makes lines such as "<41> 36": code 0x41 selects CID 36, which is also glyph 36 of the face.
    appendCodeBlocks(cmap, group.taken, "cidchar", [&group](QByteArray& out, int code) {
        out += ' ' + QByteArray::number(group.glyph[code]);
    });
    return cmap + kCmapEnd;
}

// The map from a group's codes back to characters that text extraction reads.
QByteArray PdfFonts::toUnicodeMap(const CodeGroup& group) {
    QByteArray cmap =
        cmapHeader("<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>", "Adobe-Identity-UCS", 2);
    appendCodeBlocks(cmap, group.taken, "bfchar", [&group](QByteArray& out, int code) {
        out += '<';
        // Only the first character drawn with a glyph is kept, so a second character that shares
        // the glyph is extracted as the first.
        appendUtf16Hex(out, group.unicode[code]);
        out += '>';
    });
    return cmap + kCmapEnd;
}

PdfFonts::PdfFonts(const Document& document) {
    addStyles(document);
}

void PdfFonts::addStyles(const Document& document) {
    // Starts after the styles already resolved, so repeated calls add only new ones. This relies
    // on the document appending styles and leaving the earlier ones in place, since styles_ uses
    // the same indexes.
    for (size_t i = styles_.size(); i < document.textStyles.size(); ++i) {
        const TextStyle& textStyle = document.textStyles[i];
        QRawFont raw = QRawFont::fromFont(textStyle.font);
        // Must come before the face and the underline metrics are taken, as both are expected at
        // 1000 pixels per em.
        raw.setPixelSize(kEm);
        const QString key = faceKey(raw);
        auto it = faceIndex_.constFind(key);
        if (it == faceIndex_.constEnd()) {
            auto face = std::make_unique<Face>(raw);
            face->baseName = baseNameOf(raw);
            readDesign(raw, &face->bold, &face->italic);
            face->embedded = licenceAllowsEmbedding(raw);
            faces_.push_back(std::move(face));
            it = faceIndex_.insert(key, static_cast<int>(faces_.size()) - 1);
        }
        const Face& face = *faces_[*it];
        StyleFace style;
        style.face = *it;
        style.size = textStyle.font.pixelSize();
        // Synthetic only when the style asks for bold and the face's own tables do not offer it; a
        // bold face is not thickened twice. Italic follows the same rule.
        style.syntheticBold = textStyle.font.bold() && !face.bold;
        style.syntheticItalic = textStyle.font.italic() && !face.italic;
        style.embedded = face.embedded;
        if (textStyle.font.underline()) {
            style.underlinePosition = raw.underlinePosition();
            // At least 40 thousandths of the size, so a font of 10 dots gets an underline of 0.4
            // dots or more.
            style.underlineThickness = std::max(raw.lineThickness(), 40.0);
        }
        styles_.push_back(style);
    }
}

// Defined here because destroying the unique_ptr<Face> members needs Face complete, and the header
// only declares it.
PdfFonts::~PdfFonts() = default;

bool PdfFonts::embeddable() const {
    // True for a document without styles, since there is no face to fail. The licence is not
    // considered here; it is reported for each style in StyleFace::embedded.
    return std::all_of(faces_.begin(), faces_.end(), [](const std::unique_ptr<Face>& face) {
        return face->glyphs.valid() && hasTrueTypeOutlines(face->glyphs.face());
    });
}

QByteArray PdfFonts::resourceName(int face, int group) const {
    char name[32] = {'F'};
    // Stopping at name + 16 leaves room for the dot and the group number. Face 2 gives "F2" for
    // group 0 and "F2.1" for group 1.
    char* end = std::to_chars(name + 1, name + 16, face).ptr;
    if (group > 0) {
        *end++ = '.';
        end = std::to_chars(end, name + sizeof name, group).ptr;
    }
    return {name, end - name};
}

PdfFonts::Glyph PdfFonts::glyph(Face& face, char32_t codePoint) {
    bool first = false;
    const Glyph result = face.glyphs.glyph(codePoint, &first);
    if (first) {
        // emplace() does not replace an existing entry, so a glyph shared by several characters
        // keeps the first one.
        face.used.emplace(result.id, codePoint);
    }
    return result;
}

// A code for glyph, drawn first as codePoint: the character's own byte in
// the first group when it is Latin-1 and still free, else the first free
// code of the first group with room, else a new group.
int PdfFonts::assignCode(Face& face, quint16 glyph, char32_t codePoint) {
    if (face.groups.empty()) {
        face.groups.emplace_back();
    }
    int group = 0;
    int code = -1;
    // Keeping the character's own byte can fail, because characters beyond Latin-1 take free codes
    // of the same group from 0 upwards.
    if (codePoint < 256 && !face.groups[0].taken[codePoint]) {
        code = static_cast<int>(codePoint);
    } else {
        while (group < static_cast<int>(face.groups.size()) && face.groups[group].count == 256) {
            ++group;
        }
        if (group == static_cast<int>(face.groups.size())) {
            face.groups.emplace_back();
        }
        const auto& taken = face.groups[group].taken;
        // The group chosen has fewer than 256 codes taken or is new, so the search finds a free
        // one.
        code = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    }
    // Taken only now, because emplace_back() above may move the groups and would leave an earlier
    // reference dangling.
    CodeGroup& target = face.groups[group];
    target.taken[code] = true;
    target.glyph[code] = glyph;
    target.unicode[code] = codePoint;
    ++target.count;
    if (face.codeOfGlyph.size() <= glyph) {
        face.codeOfGlyph.resize(glyph + 1U, -1);
    }
    face.codeOfGlyph[glyph] = group * 256 + code;
    return face.codeOfGlyph[glyph];
}

// The code of a character drawn for the first time (then kept for a
// Latin-1 one), or of any character beyond Latin-1.
PdfFonts::DrawnCode PdfFonts::code(Face& face, char32_t codePoint) {
    const Glyph g = glyph(face, codePoint);
    // The lookup is by glyph, not by character: two characters with the same glyph share one code.
    qint32 code = g.id < face.codeOfGlyph.size() ? face.codeOfGlyph[g.id] : -1;
    if (code < 0) {
        code = assignCode(face, g.id, codePoint);
    }
    const DrawnCode drawn{code, g.advance};
    if (codePoint < 256) {
        face.latin1[codePoint] = drawn;
    }
    return drawn;
}

double PdfFonts::encode(int faceIndex, QStringView text, QByteArray& codes,
                        std::vector<CodeRun>& runs) {
    Face& face = *faces_[faceIndex];
    // A surrogate pair fills two units but yields one code, so this size is enough; the excess is
    // cut off at the end. No resize may happen in between, as out points into the buffer.
    codes.resize(text.size());  // at most one code a UTF-16 unit
    char* const first = codes.data();
    char* out = first;
    runs.clear();
    int group = -1;
    double sum = 0.0;
    forEachCodePoint(text, [&](char32_t codePoint) {
        const DrawnCode drawn = codePoint < 256 && face.latin1[codePoint].code >= 0
                                    ? face.latin1[codePoint]
                                    : code(face, codePoint);
        // A change of group closes the current run and opens another. Codes from groups 0, 0, 1, 0
        // give runs ending at 2, 3 and 4; empty text gives no runs and an advance of 0.
        if (drawn.code >> 8 != group) {
            if (group >= 0) {
                runs.back().end = out - first;
            }
            group = drawn.code >> 8;
            runs.push_back({group, 0});
        }
        *out++ = static_cast<char>(drawn.code & 0xFF);
        sum += drawn.advance;
    });
    if (group >= 0) {
        runs.back().end = out - first;
    }
    codes.truncate(out - first);
    return sum;
}

double PdfFonts::advance(int faceIndex, const QString& text) {
    Face& face = *faces_[faceIndex];
    double sum = 0.0;
    // Assigns no codes, but glyph() still records each new glyph in used, so text that is only
    // measured can enlarge the subset of a face that also draws.
    forEachCodePoint(text, [&](char32_t codePoint) { sum += glyph(face, codePoint).advance; });
    return sum;
}

std::vector<PdfFonts::Glyph> PdfFonts::glyphs(int faceIndex, const QString& text) {
    Face& face = *faces_[faceIndex];
    std::vector<Glyph> result;
    result.reserve(text.size());
    forEachCodePoint(text, [&](char32_t codePoint) { result.push_back(glyph(face, codePoint)); });
    return result;
}

// Outlines are built once per glyph and kept. The reference points into the hash, so use it before
// the next call, whose insertion may move the entries.
const QPainterPath& PdfFonts::outline(int faceIndex, quint16 glyph) {
    Face& face = *faces_[faceIndex];
    auto it = face.outlines.find(glyph);
    if (it == face.outlines.end()) {
        it = face.outlines.insert(glyph, face.glyphs.face().pathForGlyph(glyph));
    }
    return *it;
}

void PdfFonts::writeFonts(PdfFile& file) {
    for (const auto& face : faces_) {
        // Groups exist only where encode() ran, so a face drawn purely through glyphs() and
        // outline() gets no font objects. The licence flag is not consulted here: a face that
        // forbids embedding must not go through encode().
        if (!face->groups.empty()) {
            writeFace(*face, file);
        }
    }
}

void PdfFonts::writeFace(Face& face, PdfFile& file) {
    std::vector<quint32> glyphs;
    glyphs.reserve(face.used.size());
    for (const auto& [id, codePoint] : face.used) {
        glyphs.push_back(id);
    }
    const QRawFont& raw = face.glyphs.face();
    const QByteArray program = subsetTrueType(raw, glyphs);
    const QByteArray name = '/' + subsetTag(glyphs) + '+' + face.baseName;

    // The numbers are reserved first because the objects refer to one another. Each must be
    // written below, or PdfFile::finish() reports failure.
    const int descendant = file.reserve();
    const int descriptor = file.reserve();
    const int fontFile = file.reserve();
    // /Length1 is the size of the font program before compression; writeStream() adds /Length
    // itself.
    file.writeStream(fontFile, "/Length1 " + QByteArray::number(program.size()), program);

    // Bounding box from the 'head' table, italic angle and pitch from 'post'.
    const QByteArray head = raw.fontTable("head");
    const QByteArray post = raw.fontTable("post");
    // A short or missing table leaves 0 here, which gives a box of four zeros and avoids a
    // division by zero. With 2048 units per em, a coordinate of 1024 becomes 500.
    const double unitsPerEm =
        head.size() >= 54 ? qFromBigEndian<quint16>(head.constData() + 18) : 0.0;
    QByteArray descriptorBody = "<</Type/FontDescriptor/FontName" + name + "/FontBBox[";
    for (int i = 0; i < 4; ++i) {
        const double value = unitsPerEm > 0 ? int16At(head, 36 + 2 * i) * kEm / unitsPerEm : 0.0;
        appendNumber(descriptorBody, value);
        descriptorBody += i < 3 ? " " : "]";
    }
    double italicAngle = 0.0;
    bool fixedPitch = false;
    if (post.size() >= 16) {
        // The angle is a signed 16.16 fixed-point number: -786432 / 65536 is -12 degrees.
        italicAngle = qFromBigEndian<qint32>(post.constData() + 4) / 65536.0;
        fixedPitch = qFromBigEndian<quint32>(post.constData() + 12) != 0;
    }
    // Bit values of the PDF font flags: 32 nonsymbolic, 1 fixed pitch, 64 italic. A slanted
    // fixed-pitch face gets 97.
    const int flags = 32 | (fixedPitch ? 1 : 0) | (italicAngle != 0.0 ? 64 : 0);
    descriptorBody += "/Flags " + QByteArray::number(flags) + "/ItalicAngle ";
    appendNumber(descriptorBody, italicAngle);
    descriptorBody += "/Ascent ";
    appendNumber(descriptorBody, raw.ascent());
    descriptorBody += "/Descent ";
    // Qt gives the descent as a positive distance, while PDF expects a negative height below the
    // baseline.
    appendNumber(descriptorBody, -raw.descent());
    descriptorBody += "/CapHeight ";
    appendNumber(descriptorBody, raw.capHeight());
    descriptorBody += "/StemV 80/FontFile2 " + QByteArray::number(fontFile) + " 0 R>>";
    file.writeObject(descriptor, descriptorBody);

    // Widths of the glyphs drawn, in runs of consecutive ids: "id [w w ...]".
    QByteArray widths;
    // Beyond any 16-bit glyph id, so the first glyph always opens a run. Ids 3, 4 and 7 with
    // widths 500, 600 and 250 give "3[500 600]7[250]".
    quint32 next = 0x10000;
    for (const auto& [id, codePoint] : face.used) {
        if (id != next) {
            if (!widths.isEmpty()) {
                widths += ']';
            }
            widths += QByteArray::number(id) + '[';
        } else {
            widths += ' ';
        }
        appendNumber(widths, glyph(face, codePoint).advance);
        next = id + 1U;
    }
    if (!widths.isEmpty()) {
        widths += ']';
    }
    // /CIDToGIDMap/Identity uses each CID directly as an index into the font program, so the
    // subset must keep the face's original glyph ids.
    file.writeObject(descendant,
                     "<</Type/Font/Subtype/CIDFontType2/BaseFont" + name +
                         "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                         "/FontDescriptor " +
                         QByteArray::number(descriptor) + " 0 R/DW 1000/W[" + widths +
                         "]/CIDToGIDMap/Identity>>");
    // One Type 0 font a code group, all drawing the same descendant font.
    for (size_t i = 0; i < face.groups.size(); ++i) {
        CodeGroup& group = face.groups[i];
        // The group index keeps the CMap names of one face distinct, as they share the tag and the
        // base name.
        const QByteArray mapName = subsetTag(glyphs) + '-' + face.baseName + "-Codes" +
                                   QByteArray::number(static_cast<qulonglong>(i));
        const int encoding = file.reserve();
        const int toUnicode = file.reserve();
        file.writeStream(encoding,
                         "/Type/CMap/CMapName/" + mapName + "/CIDSystemInfo" + kIdentitySystem,
                         encodingMap(group, mapName));
        file.writeStream(toUnicode, {}, toUnicodeMap(group));
        // Storing the number is what makes the group appear in resources().
        group.object = file.reserve();
        file.writeObject(group.object, "<</Type/Font/Subtype/Type0/BaseFont" + name + "/Encoding " +
                                           QByteArray::number(encoding) + " 0 R/DescendantFonts[" +
                                           QByteArray::number(descendant) + " 0 R]/ToUnicode " +
                                           QByteArray::number(toUnicode) + " 0 R>>");
    }
}

QByteArray PdfFonts::resources() const {
    QByteArray out;
    for (size_t i = 0; i < faces_.size(); ++i) {
        const auto& groups = faces_[i]->groups;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].object != 0) {
                out += '/' + resourceName(static_cast<int>(i), static_cast<int>(g)) + ' ' +
                       QByteArray::number(groups[g].object) + " 0 R";
            }
        }
    }
    // Gives, for example, "/Font<</F0 12 0 R/F0.1 15 0 R>>", or nothing at all when no font was
    // written.
    return out.isEmpty() ? QByteArray() : "/Font<<" + out + ">>";
}

}  // namespace engine
