/*
 * Builds a page's content stream as text in out_, converting dots to points through the put
 * helpers. Between calls either a text block or a path of filled rectangles may stay open, never
 * both; a drawing method closes what it can't continue, and endPage closes the rest. Colours,
 * font, line width and render mode are written only when they differ from the fields that mirror
 * them, so a new state operator must update its field too. Call beginPage before drawing a page
 * and endPage after it.
 */
#include "engine/pdf_canvas.h"

#include "engine/units.h"

namespace engine {

namespace {

constexpr double kPointsPerDot = 72.0 / kDotsPerInch;
// Slant of a face drawn italic without an italic design (about 12 degrees).
constexpr double kSyntheticSlant = 0.21;
// Outline added around a face drawn bold without a bold design, in
// thousandths of the size.
constexpr double kSyntheticBoldStroke = 30.0;

// op carries its own leading space and line end, as in " rg\n" for filling or " RG\n" for
// stroking.
void appendColor(std::string& out, QRgb color, const char* op) {
    appendNumber(out, qRed(color) / 255.0);
    out += ' ';
    appendNumber(out, qGreen(color) / 255.0);
    out += ' ';
    appendNumber(out, qBlue(color) / 255.0);
    out += op;
}

}  // namespace

PdfCanvas::PdfCanvas(const Document& document, PdfFonts& fonts, PdfImages& images)
    : document_(document),
      fonts_(fonts),
      images_(images),
      pageHeight_(document.pageSize.height()) {}

// Each PDF page starts with a fresh graphics state, so the mirror is reset with it. Black and
// render mode 0 are PDF's own defaults and need no operator; the -1 values match no real font or
// width, which forces the first Tf and w. pageCountLines_ is left alone, so form numbers run on
// across pages.
void PdfCanvas::beginPage() {
    out_.clear();
    inText_ = false;
    pendingFill_ = false;
    font_ = -1;
    fontGroup_ = -1;
    fontSize_ = -1.0;
    renderMode_ = 0;
    fillColor_ = strokeColor_ = qRgb(0, 0, 0);
    lineWidth_ = -1.0;
}

QByteArray PdfCanvas::endPage() {
    leaveBlocks();
    return {out_.data(), static_cast<qsizetype>(out_.size())};
}

void PdfCanvas::putX(double dots) {
    appendNumber(out_, dots * kPointsPerDot);
}

void PdfCanvas::putY(double dots) {
    // PDF's y axis points up: on a page 1000 dots high, a y of 150 dots becomes 850 before
    // scaling.
    appendNumber(out_, (pageHeight_ - dots) * kPointsPerDot);
}

void PdfCanvas::putLength(double dots) {
    appendNumber(out_, dots * kPointsPerDot);
}

// "x y" in points from the page's bottom left.
void PdfCanvas::putPoint(const QPointF& dots) {
    putX(dots.x());
    out_ += ' ';
    putY(dots.y());
}

// "x y w h re" for a rectangle given from its top left corner.
void PdfCanvas::putRect(const QRectF& rect) {
    // The corner with the smallest PDF y is the lower left one. A rectangle with top 100 and
    // height 50 starts at y 150 in dots and grows upwards from there.
    putPoint(rect.bottomLeft());
    out_ += ' ';
    putLength(rect.width());
    out_ += ' ';
    putLength(rect.height());
    out_ += " re\n";
}

void PdfCanvas::leaveText() {
    if (inText_) {
        out_ += "ET\n";
        inText_ = false;
    }
}

void PdfCanvas::endFill() {
    if (pendingFill_) {
        out_ += "f\n";
        pendingFill_ = false;
    }
}

void PdfCanvas::leaveBlocks() {
    leaveText();
    endFill();
}

void PdfCanvas::setFillColor(const QColor& color) {
    // rgb() drops the alpha and returns an opaque value, like the qRgb black set in beginPage, so
    // the comparison sees only red, green and blue.
    const QRgb rgb = color.rgb();
    if (rgb != fillColor_) {
        appendColor(out_, rgb, " rg\n");
        fillColor_ = rgb;
    }
}

void PdfCanvas::setStroke(const ShapeStyle& shape) {
    const QRgb rgb = shape.stroke.rgb();
    if (rgb != strokeColor_) {
        appendColor(out_, rgb, " RG\n");
        strokeColor_ = rgb;
    }
    if (shape.penWidth != lineWidth_) {
        putLength(shape.penWidth);
        out_ += " w\n";
        lineWidth_ = shape.penWidth;
    }
}

// The outline stroked around glyphs of a face drawn bold without a bold
// design: the text's colour, a width in proportion to the size.
void PdfCanvas::setBoldStroke(const QColor& color, double size) {
    // A size of 100 dots gives a stroke 3 dots wide. Going through setStroke keeps the mirrored
    // colour and width right for the next line or rectangle.
    setStroke(ShapeStyle{size * kSyntheticBoldStroke / 1000.0, color, QColor()});
}

void PdfCanvas::drawText(int styleIndex, const QPointF& origin, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    // A text block can't begin while a path is open, so waiting rectangles are painted first. This
    // also keeps them beneath the text.
    endFill();
    const TextStyle& textStyle = document_.textStyles[styleIndex];
    const PdfFonts::StyleFace& style = fonts_.style(styleIndex);
    if (!style.embedded) {
        const double advance = drawOutlines(styleIndex, origin, text);
        drawUnderline(style, origin, advance);
        return;
    }
    // The block stays open after the call, so following lines without an underline share one BT/ET
    // pair.
    if (!inText_) {
        out_ += "BT\n";
        inText_ = true;
    }
    const double advance = fonts_.encode(style.face, text, codes_, runs_);
    // encode fills codes_ and runs_, which are reused from call to call; the text is not empty
    // here, so there is a first run to take the group from.
    setFont(style, runs_.front().group);
    setFillColor(textStyle.color);
    if (style.syntheticBold) {
        setBoldStroke(textStyle.color, style.size);
    }
    const int renderMode = style.syntheticBold ? 2 : 0;  // 2: fill, then stroke
    if (renderMode != renderMode_) {
        out_ += renderMode == 2 ? "2 Tr\n" : "0 Tr\n";
        renderMode_ = renderMode;
    }
    // Tm replaces the text matrix instead of adding to it, so each line is placed independently of
    // the one before. The third number slants the glyphs: 0.21 moves a point 100 units above the
    // baseline 21 units to the right.
    out_ += "1 0 ";
    appendNumber(out_, style.syntheticItalic ? kSyntheticSlant : 0.0);
    out_ += " 1 ";
    putPoint(origin);
    out_ += " Tm";
    // Each run of one code group is shown with its font; the text position
    // moves on by the glyphs' widths, so the runs follow each other.
    qsizetype begin = 0;
    // run.end is an offset into codes_, not a length: ends of 3 and 5 show bytes 0 to 2, then 3
    // and 4. setFont writes nothing for the first run, whose font is already set.
    for (const PdfFonts::CodeRun& run : runs_) {
        setFont(style, run.group);
        appendLiteral(QByteArrayView(codes_).sliced(begin, run.end - begin));
        out_ += "Tj\n";
        begin = run.end;
    }
    drawUnderline(style, origin, advance);
}

void PdfCanvas::setFont(const PdfFonts::StyleFace& style, int group) {
    if (style.face != font_ || group != fontGroup_ || style.size != fontSize_) {
        const QByteArray name = fonts_.resourceName(style.face, group);
        out_ += '/';
        out_.append(name.constData(), static_cast<size_t>(name.size()));
        out_ += ' ';
        putLength(style.size);
        out_ += " Tf\n";
        font_ = style.face;
        fontGroup_ = group;
        fontSize_ = style.size;
    }
}

// A string of one-byte codes, "(...)": the bytes as they are but for the
// delimiters, the escape and the line ends a reader would change.
void PdfCanvas::appendLiteral(QByteArrayView codes) {
    out_ += '(';
    qsizetype plain = 0;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char c = codes[i];
        const char* escape = nullptr;
        switch (c) {
            case '(':
                escape = "\\(";
                break;
            case ')':
                escape = "\\)";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\n':
                escape = "\\n";
                break;
            default:
                // This continues the for loop, so ordinary bytes pile up and are copied in one go.
                // For a(b, the bracket at index 1 first copies a, then its escape, and plain
                // becomes 2; the b is copied after the loop.
                continue;
        }
        out_.append(codes.data() + plain, static_cast<size_t>(i - plain));
        out_.append(escape, 2);
        plain = i + 1;
    }
    out_.append(codes.data() + plain, static_cast<size_t>(codes.size() - plain));
    out_ += ')';
}

void PdfCanvas::drawUnderline(const PdfFonts::StyleFace& style, const QPointF& origin,
                              double advance) {
    if (style.underlineThickness <= 0.0) {
        return;
    }
    leaveText();
    const double thickness = style.size * style.underlineThickness / 1000.0;
    // The position is the distance from the baseline down to the line's middle. With size 40,
    // position 100 and thickness 50, the line is 2 dots thick and its top lies 4 - 1 = 3 dots
    // below the baseline. It takes the fill colour already set for the text.
    const double top = origin.y() + style.size * style.underlinePosition / 1000.0 - thickness / 2.0;
    putRect(QRectF(origin.x(), top, style.size * advance / 1000.0, thickness));
    out_ += "f\n";
}

// Text of a face that may not be embedded: each glyph's outline filled as a
// path (the text then cannot be searched, as with any outlined text).
double PdfCanvas::drawOutlines(int styleIndex, const QPointF& origin, const QString& text) {
    leaveText();
    const PdfFonts::StyleFace& style = fonts_.style(styleIndex);
    setFillColor(document_.textStyles[styleIndex].color);
    const double scale = style.size / 1000.0;
    const double slant = style.syntheticItalic ? kSyntheticSlant : 0.0;
    const auto point = [&](double penX, const QPointF& p) {
        // Here y still points down, so points above the baseline are negative and subtracting
        // slant * y moves them right, matching the matrix in drawText.
        putPoint(origin + QPointF((penX + p.x() - slant * p.y()) * scale, p.y() * scale));
    };
    double penX = 0.0;
    bool drawn = false;
    for (const PdfFonts::Glyph& glyph : fonts_.glyphs(style.face, text)) {
        const QPainterPath& path = fonts_.outline(style.face, glyph.id);
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                point(penX, e);
                out_ += " m\n";
            } else if (e.isLineTo()) {
                point(penX, e);
                // Qt stores a cubic curve as three elements, two control points and the end point,
                // so all three are written at once and the index skips the last two.
                out_ += " l\n";
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                point(penX, e);
                out_ += ' ';
                point(penX, path.elementAt(i + 1));
                out_ += ' ';
                point(penX, path.elementAt(i + 2));
                out_ += " c\n";
                i += 2;
            }
            drawn = true;
        }
        penX += glyph.advance;
    }
    // Text made only of glyphs without outlines, such as spaces, leaves no path to paint, but its
    // advance is still returned for the underline.
    if (drawn) {
        if (style.syntheticBold) {
            setBoldStroke(document_.textStyles[styleIndex].color, style.size);
            out_ += "B\n";
        } else {
            out_ += "f\n";
        }
    }
    return penX;
}

double PdfCanvas::textWidth(int styleIndex, const QString& text) {
    const PdfFonts::StyleFace& style = fonts_.style(styleIndex);
    return style.size * fonts_.advance(style.face, text) / 1000.0;
}

void PdfCanvas::drawImage(int imageIndex, const QRectF& rect) {
    // a picture already written may have had its pixels dropped (PageSink)
    if ((document_.images[imageIndex].isNull() && !images_.written(imageIndex)) || rect.isEmpty()) {
        return;
    }
    leaveBlocks();
    // An image fills the unit square, so the matrix scales it to the rectangle's size and moves it
    // to the lower left corner. q and Q confine that matrix to this picture.
    out_ += "q ";
    putLength(rect.width());
    out_ += " 0 0 ";
    putLength(rect.height());
    out_ += ' ';
    putPoint(rect.bottomLeft());
    out_ += (" cm/" + images_.use(imageIndex) + " Do Q\n").toStdString();
}

void PdfCanvas::fillRect(const QRectF& rect, const QColor& color) {
    leaveText();
    // Rectangles of one colour gather in a single path. The f operator uses the colour current
    // when it runs, so the old path is painted before a change: red, red, blue gives one f for
    // both reds, then the new colour.
    if (color.rgb() != fillColor_) {
        endFill();
        setFillColor(color);
    }
    putRect(rect);
    pendingFill_ = true;
}

void PdfCanvas::drawLine(const ShapeStyle& shape, const QPointF& from, const QPointF& to) {
    // PDF would draw a width of 0 as the thinnest line the device can make, while here it means no
    // line.
    if (shape.penWidth <= 0.0) {
        return;
    }
    leaveBlocks();
    setStroke(shape);
    putPoint(from);
    out_ += " m ";
    putPoint(to);
    out_ += " l S\n";
}

void PdfCanvas::drawRect(const ShapeStyle& shape, const QRectF& rect) {
    const bool stroke = shape.penWidth > 0.0;
    const bool fill = shape.fill.isValid();
    if (!stroke && !fill) {
        return;
    }
    leaveBlocks();
    if (stroke) {
        setStroke(shape);
    }
    if (fill) {
        setFillColor(shape.fill);
    }
    putRect(rect);
    // B fills first and then strokes, so the outline stays visible over the fill.
    out_ += stroke && fill ? "B\n" : (fill ? "f\n" : "S\n");
}

void PdfCanvas::drawPageCountLater(const PageItem& item, const QString& text) {
    leaveBlocks();
    // The number is taken before the item is added, so it equals the item's index in the list:
    // with two lines waiting, this writes /Pc2 and stores the item at index 2.
    out_ += "q/Pc" + std::to_string(pageCountLines_.size()) + " Do Q\n";
    pageCountLines_.push_back(item);
    pageCountLines_.back().text = text;
}

}  // namespace engine
