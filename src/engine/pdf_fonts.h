// The fonts of a PDF written by the engine's own writer: each face the text
// styles use becomes one Type 0 font (Identity-H, glyph ids as codes) over an
// embedded TrueType subset, with widths and a ToUnicode map so that text can
// be searched and copied. Glyphs are looked up without shaping, so a line's
// width is the sum of its characters' advances. Owned by one PDF writer;
// its thread.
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

    // Resolves the face of every text style of document.
    explicit PdfFonts(const Document& document);
    ~PdfFonts();
    // Resolves the styles document gained since (a fill adds styles as it
    // goes: a text shrunk to fit takes a smaller size).
    void addStyles(const Document& document);

    // False when a face has no TrueType outlines: this writer cannot use it.
    bool embeddable() const;
    const StyleFace& style(int styleIndex) const { return styles_[styleIndex]; }
    // The font's name in the page resources ("F0").
    QByteArray resourceName(int face) const;

    // Appends the glyph codes of text in hex to out (for a <...> string) and
    // returns its advance in thousandths of the size.
    double appendGlyphs(int face, const QString& text, QByteArray& out);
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
    Glyph glyph(Face& face, char32_t codePoint);
    void writeFace(Face& face, PdfFile& file);

    std::vector<StyleFace> styles_;
    std::vector<std::unique_ptr<Face>> faces_;
    QHash<QString, int> faceIndex_;
};

}  // namespace engine
