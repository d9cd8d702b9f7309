#include "engine/text_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/units.h"

namespace engine {

namespace {

// Sizes tried, in points: the element's own, then half a point less each
// time, down to its minimum.
constexpr double kSizeStep = 0.5;

bool fits(const std::vector<TextLine>& lines, size_t room) {
    return lines.size() <= room &&
           std::none_of(lines.begin(), lines.end(), [](const TextLine& line) { return line.cut; });
}

// The first room lines; the last one shown ends in an ellipsis when lines
// were left out.
std::vector<TextLine> firstLines(std::vector<TextLine> lines, size_t room) {
    if (lines.size() > room && room > 0) {
        lines.resize(room);
        lines.back().cut = true;
    }
    return lines;
}

// The last paragraph whole (or its first lines when it alone is too long),
// and as many lines before it as are left.
std::vector<TextLine> keepingLastParagraph(const std::vector<TextLine>& lines, size_t room) {
    const int lastParagraph = lines.back().paragraph;
    const auto lastBegin = std::find_if(
        lines.begin(), lines.end(),
        [lastParagraph](const TextLine& line) { return line.paragraph == lastParagraph; });
    std::vector<TextLine> head(lines.begin(), lastBegin);
    std::vector<TextLine> tail(lastBegin, lines.end());
    const size_t tailRoom = std::min(tail.size(), room > 1 ? room - 1 : 1);
    std::vector<TextLine> kept = firstLines(std::move(tail), tailRoom);
    if (room <= tailRoom) {
        kept.back().cut = true;  // no room for anything before it: still say so
        return kept;
    }
    std::vector<TextLine> result = firstLines(std::move(head), room - tailRoom);
    result.insert(result.end(), kept.begin(), kept.end());
    return result;
}

// For a text that does not wrap, the size at which its widest line fits the
// width and its lines the height, assuming widths grow with the size (they
// do: advances are unhinted): the search starts there instead of stepping
// down from a size far too large. Rounded down to a step; at least minSize.
double estimatedSize(TextLayout& layout, const TextElement& text, int style, double size,
                     const std::vector<TextLine>& lines, const QSizeF& box) {
    double widest = 0.0;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    const double height =
        (lines.size() - 1) * linePitch(layout, style, text) + layout.lineHeight(style);
    double scale = 1.0;
    if (widest > box.width() && widest > 0.0) {
        scale = box.width() / widest;
    }
    if (height > box.height() && height > 0.0) {
        scale = std::min(scale, box.height() / height);
    }
    const double estimate = std::floor(size * scale / kSizeStep) * kSizeStep;
    return std::clamp(estimate, text.minSize, size);
}

}  // namespace

size_t linesThatFit(double height, double lineHeight, double pitch) {
    const double rest = height + 0.5 - lineHeight;
    return rest < 0.0 ? 1 : static_cast<size_t>(std::floor(rest / pitch)) + 1;
}

double linePitch(TextLayout& layout, int style, const TextElement& text) {
    return std::max(layout.lineHeight(style), mmToDots(text.lineSpacing));
}

FittedText fitText(TextLayout& layout, const TextElement& text, const QString& value,
                   const QSizeF& box, int style) {
    FontSpec font = text.font;
    FittedText fitted;
    fitted.style = style;
    bool first = true;
    for (;;) {
        fitted.lines = layout.lines(fitted.style, value, box.width(), text.wordWrap);
        const size_t room = linesThatFit(box.height(), layout.lineHeight(fitted.style),
                                         linePitch(layout, fitted.style, text));
        if (fits(fitted.lines, room)) {
            return fitted;
        }
        if (first && !text.wordWrap && font.size > text.minSize) {
            first = false;
            // lines not wrapped are measured whole: jump near the size that fits
            const std::vector<TextLine> whole =
                layout.lines(fitted.style, value, 1e12, /*wrap=*/false);
            const double estimate =
                estimatedSize(layout, text, fitted.style, font.size, whole, box);
            if (estimate < font.size - kSizeStep) {
                font.size = estimate + kSizeStep;  // the step below tries the estimate
            }
        }
        if (font.size <= text.minSize) {
            if (text.wordWrap) {
                // A broken word goes on in the next line: only left-out text is marked.
                for (TextLine& line : fitted.lines) {
                    line.cut = false;
                }
            }
            const bool keepLast = text.keepLastLine && fitted.lines.size() > room &&
                                  fitted.lines.front().paragraph != fitted.lines.back().paragraph;
            fitted.lines = keepLast ? keepingLastParagraph(fitted.lines, room)
                                    : firstLines(std::move(fitted.lines), room);
            for (TextLine& line : fitted.lines) {
                if (line.cut) {
                    line = layout.withEllipsis(fitted.style, line, box.width());
                }
            }
            return fitted;
        }
        font.size = std::max(text.minSize, font.size - kSizeStep);
        fitted.style = layout.styleFor(font, text.hAlign);
    }
}

}  // namespace engine
