// Text layout for the fill: breaks a value into lines for a box width (CR,
// CR LF and LF are line breaks; words wrap at blanks; a word wider than the
// box is broken) with the same font metrics the painter uses. Caches metrics
// per font and widths per distinct word. Owned by one fill; main thread.
#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "reports/engine/page_model.h"
#include "reports/engine/template_model.h"

namespace engine {

struct TextLine {
    QString text;
    double width = 0.0;  // dots
};

class TextLayout {
  public:
    explicit TextLayout(std::vector<TextStyle>& styles);
    ~TextLayout();

    // Index in the document's text styles for spec (created once).
    int styleFor(const FontSpec& spec, HAlign hAlign = HAlign::Left);
    double lineHeight(int style) const;
    double width(int style, const QString& text);
    // Lines of text in a box maxWidth dots wide; without wrap, only the
    // explicit line breaks split the text and a longer line is cut. Without
    // exactWidths, a line that plainly fits gets an estimated width (enough
    // for left-aligned text) and is not shaped here.
    std::vector<TextLine> lines(int style, const QString& text, double maxWidth, bool wrap,
                                bool exactWidths = true);

  private:
    bool quickWidth(int style, const QString& text, double* result);
    struct Metrics;
    Metrics& metrics(int style);

    std::vector<TextStyle>& styles_;
    QHash<QString, int> styleIndex_;
    std::vector<std::unique_ptr<Metrics>> metrics_;
};

}  // namespace engine
