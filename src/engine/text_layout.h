// Text layout for the fill: breaks a value into lines for a box width (CR,
// CR LF and LF are line breaks; words wrap at blanks; a word wider than the
// box is broken). A line's width is the sum of its characters' advances in
// the face that draws it, unhinted and without kerning, which is how the PDF
// writer places the glyphs. Caches advances per font. Owned by one fill;
// main thread.
#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

#include "engine/page_model.h"
#include "engine/template_model.h"

namespace engine {

struct TextLine {
    QString text;
    double width = 0.0;  // dots
    int paragraph = 0;   // which piece between line breaks it comes from
    bool cut = false;    // text went past the box here (cut at the edge, or a word broken)
};

class TextLayout {
  public:
    explicit TextLayout(std::vector<TextStyle>& styles);
    ~TextLayout();

    // Index in the document's text styles for spec (created once).
    int styleFor(const FontSpec& spec, HAlign hAlign = HAlign::Left);
    double lineHeight(int style) const;
    double width(int style, QStringView text);
    // Lines of text in a box maxWidth dots wide; without wrap, only the
    // explicit line breaks split the text and a longer line is cut.
    std::vector<TextLine> lines(int style, const QString& text, double maxWidth, bool wrap);
    // line shortened until it and an ellipsis ("…") fit maxWidth, then the
    // ellipsis appended: the sign that text was left out.
    TextLine withEllipsis(int style, const TextLine& line, double maxWidth);

  private:
    // Length of the longest prefix of text no wider than maxWidth; at least
    // one character (a surrogate pair counts as one).
    qsizetype fittingPrefix(int style, QStringView text, double maxWidth);
    struct Metrics;
    Metrics& metrics(int style);
    // What tells two styles apart; the size to six significant digits.
    struct StyleKey {
        QString family;
        std::array<char, 24> size{};
        QRgb color = 0;
        HAlign hAlign = HAlign::Left;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const StyleKey&) const = default;
        friend size_t qHash(const StyleKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.family, QByteArrayView(key.size.data()), key.color,
                              static_cast<int>(key.hAlign), key.bold, key.italic, key.underline);
        }
    };
    static StyleKey styleKey(const FontSpec& spec, HAlign hAlign);

    std::vector<TextStyle>& styles_;
    QHash<StyleKey, int> styleIndex_;
    std::vector<std::unique_ptr<Metrics>> metrics_;
};

}  // namespace engine
