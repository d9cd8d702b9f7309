// The fonts of a PDF written by the engine's own writer: each face the text
// styles use is embedded once as a TrueType subset (a CIDFontType2 whose
// CIDs are the glyph ids), and drawn through Type 0 fonts of one-byte codes:
// the glyphs of a face get codes 0-255 as they are first drawn (a character
// of Latin-1 keeps its own byte when it can), each group of 256 codes being
// one font with its own embedded CMap and ToUnicode map, so that text stays
// one byte a character and can be searched and copied. Glyphs are looked up
// without shaping, so a line's width is the sum of its characters' advances.
// Owned by one PDF writer; its thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "engine/glyph_table.h"
#include "engine/page_model.h"
#include "engine/pdf_file.h"

namespace engine {

class PdfFonts {
  public:
    // How the text of one style is drawn.
    struct StyleFace {
        int face = 0;                     // index of the embedded face
        double size = 0.0;                // font size in dots
        bool syntheticBold = false;       // the face is not bold: stroke the outlines too
        bool syntheticItalic = false;     // the face is upright: slant it
        double underlinePosition = 0.0;   // thousandths of the size, below the baseline
        double underlineThickness = 0.0;  // thousandths of the size
        bool embedded = true;             // false: the face's licence forbids embedding it,
                                          // so its glyphs are drawn as outlines
    };
    using Glyph = GlyphTable::Glyph;
    // A run of codes drawn with one font of a face: codes up to end (an
    // index into the codes) belong to code group group.
    struct CodeRun {
        int group = 0;
        qsizetype end = 0;
    };

    // Resolves the face of every text style of document.
    explicit PdfFonts(const Document& document);
    ~PdfFonts();
    // Resolves the styles document gained since (a fill adds styles as it
    // goes: a text shrunk to fit takes a smaller size).
    void addStyles(const Document& document);

    // False when a face has no TrueType outlines: this writer cannot use it.
    bool embeddable() const;
    const StyleFace& style(int styleIndex) const { return styles_[styleIndex]; }
    // The name in the page resources of code group group of face ("F0",
    // "F0.1").
    QByteArray resourceName(int face, int group = 0) const;

    // Replaces codes with the one-byte codes of text's glyphs and runs with
    // the code groups they belong to, in order; returns the text's advance
    // in thousandths of the size.
    double encode(int face, QStringView text, QByteArray& codes, std::vector<CodeRun>& runs);
    // Advance of text in thousandths of the size.
    double advance(int face, const QString& text);
    // Glyphs of text one by one, for a face drawn as outlines.
    std::vector<Glyph> glyphs(int face, const QString& text);
    // Outline of a glyph in thousandths of the em, baseline at y = 0, y down.
    const QPainterPath& outline(int face, quint16 glyph);

    // Writes the font objects of every face that drew text; call once, after
    // the last page.
    void writeFonts(PdfFile& file);
    // The /Font entry of the page resources; after writeFonts.
    QByteArray resources() const;

  private:
    struct Face;
    struct CodeGroup;
    // A character's code (group * 256 + code; -1 not looked up yet) and advance.
    struct DrawnCode {
        qint32 code = -1;
        float advance = 0.0F;
    };
    Glyph glyph(Face& face, char32_t codePoint);
    DrawnCode code(Face& face, char32_t codePoint);
    static int assignCode(Face& face, quint16 glyph, char32_t codePoint);
    static QByteArray encodingMap(const CodeGroup& group, const QByteArray& name);
    static QByteArray toUnicodeMap(const CodeGroup& group);
    void writeFace(Face& face, PdfFile& file);

    std::vector<StyleFace> styles_;
    std::vector<std::unique_ptr<Face>> faces_;
    QHash<QString, int> faceIndex_;
};

}  // namespace engine
