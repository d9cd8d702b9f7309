// Shrink-to-fit for text elements: finds the largest font size, in half
// points from the element's size down to its minimum, at which the value fits
// its box; at the minimum it cuts what does not fit and ends each cut line
// with an ellipsis, so nothing is left out without a sign. With keepLastLine
// the last paragraph (the city line of an address) is kept and the ones
// before it are cut. Used by the band renderer; main thread.
#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

#include "engine/template_model.h"
#include "engine/text_layout.h"

namespace engine {

struct FittedText {
    int style = 0;  // text style of the size chosen
    std::vector<TextLine> lines;
};

// value laid out for text (shrinkToFit set) in a box of size dots; style is
// the text style of the element's own font (TextLayout::styleFor).
FittedText fitText(TextLayout& layout, const TextElement& text, const QString& value,
                   const QSizeF& box, int style);

// Lines of lineHeight, pitch apart, that a box height dots high shows (at
// least one).
size_t linesThatFit(double height, double lineHeight, double pitch);
// Distance between the tops of consecutive lines of text in style (dots).
double linePitch(TextLayout& layout, int style, const TextElement& text);

}  // namespace engine
