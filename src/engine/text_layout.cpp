#include "engine/text_layout.h"

#include <QRawFont>
#include <QStringTokenizer>
#include <algorithm>
#include <charconv>

#include "engine/font_mapping.h"
#include "engine/glyph_table.h"

namespace engine {

struct TextLayout::Metrics {
    explicit Metrics(const QFont& font)
        : fm(font),
          lineSpacing(fm.lineSpacing()),
          glyphs(QRawFont::fromFont(font)),
          scale(font.pixelSize() / 1000.0) {}
    QFontMetricsF fm;    // ascent, and widths where the face cannot be read
    double lineSpacing;  // asked for every text drawn: kept, not looked up again
    GlyphTable glyphs;   // the face that draws the text, for advances
    double scale;        // dots per thousandth of the em
};

namespace {

// Splits at CR LF, CR and LF; tabs read as blanks.
QStringList paragraphs(const QString& text) {
    const auto special = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        return {text};
    }
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        result.append(text.sliced(start, i - start).replace(u'\t', u' '));
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    return result;
}

}  // namespace

// Only a reference is kept, so the style list must outlive this object.
TextLayout::TextLayout(std::vector<TextStyle>& styles) : styles_(styles) {}

// Defined here because destroying the metrics needs the complete Metrics type, which the header
// only declares.
TextLayout::~TextLayout() = default;

TextLayout::StyleKey TextLayout::styleKey(const FontSpec& spec, HAlign hAlign) {
    // The size buffer starts zero-filled. to_chars writes no terminator, so its limit leaves the
    // last byte zero and qHash can read the buffer as a C string.
    StyleKey key;
    key.family = spec.family;
    // "%g": sizes equal to six significant digits share a style
    std::to_chars(key.size.data(), key.size.data() + key.size.size() - 1, spec.size,
                  std::chars_format::general, 6);
    key.color = spec.color.rgba();
    key.hAlign = hAlign;
    key.bold = spec.bold;
    key.italic = spec.italic;
    key.underline = spec.underline;
    return key;
}

int TextLayout::styleFor(const FontSpec& spec, HAlign hAlign) {
    const StyleKey key = styleKey(spec, hAlign);
    const auto it = styleIndex_.constFind(key);
    if (it != styleIndex_.constEnd()) {
        return *it;
    }
    TextStyle style;
    style.font = layoutFont(spec);
    style.color = spec.color;
    style.hAlign = hAlign;
    auto metrics = std::make_unique<Metrics>(style.font);
    style.ascent = metrics->fm.ascent();
    styles_.push_back(style);
    // Resized to the list's length, not grown by one: styles already in the list when this object
    // got it leave null slots, so only indexes returned by styleFor may be measured.
    metrics_.resize(styles_.size());
    const int index = static_cast<int>(styles_.size()) - 1;
    metrics_[index] = std::move(metrics);
    styleIndex_.insert(key, index);
    return index;
}

TextLayout::Metrics& TextLayout::metrics(int style) {
    return *metrics_[style];
}

double TextLayout::lineHeight(int style) const {
    return metrics_[style]->lineSpacing;
}

double TextLayout::width(int style, QStringView text) {
    Metrics& m = metrics(style);
    if (!m.glyphs.valid()) {
        return m.fm.horizontalAdvance(text.toString());  // no face to read: Qt's own measure
    }
    return m.glyphs.advance(text) * m.scale;
}

// Adds advances one code point at a time until the sum passes maxWidth: with 10-dot characters and
// 25 dots, it stops at 30 and returns 2. The n > 0 test accepts the first character even when it
// is too wide, which keeps the word-breaking loop in lines moving forward.
qsizetype TextLayout::fittingPrefix(int style, QStringView text, double maxWidth) {
    qsizetype n = 0;
    double sum = 0.0;
    forEachCodePoint(text, [&](char32_t codePoint) {
        const qsizetype length = QChar::requiresSurrogates(codePoint) ? 2 : 1;
        sum += width(style, text.mid(n, length));
        if (n > 0 && sum > maxWidth) {
            return false;
        }
        n += length;
        return true;
    });
    return n;
}

std::vector<TextLine> TextLayout::lines(int style, const QString& text, double maxWidth,
                                        bool wrap) {
    std::vector<TextLine> result;
    int index = -1;
    for (const QString& paragraph : paragraphs(text)) {
        ++index;
        const double whole = width(style, paragraph);
        if (whole <= maxWidth) {
            result.push_back({paragraph, whole, index});
            continue;
        }
        if (!wrap) {
            const QString cut = paragraph.left(fittingPrefix(style, paragraph, maxWidth));
            result.push_back({cut, width(style, cut), index, true});
            continue;
        }
        const size_t before = result.size();
        const double space = width(style, u" ");
        QString line;
        double lineWidth = 0.0;
        const auto flush = [&](bool cut) {
            result.push_back({line, lineWidth, index, cut});
            line.clear();
            lineWidth = 0.0;
        };
        for (const QStringView word : QStringTokenizer(paragraph, u' ', Qt::SkipEmptyParts)) {
            double wordWidth = width(style, word);
            if (!line.isEmpty() && lineWidth + space + wordWidth <= maxWidth) {
                line += u' ';
                line += word;
                lineWidth += space + wordWidth;
                continue;
            }
            if (!line.isEmpty()) {
                flush(false);
            }
            // A word wider than the box is broken where the box ends.
            QStringView rest(word);
            while (wordWidth > maxWidth && rest.size() > 1) {
                const qsizetype n = fittingPrefix(style, rest, maxWidth);
                line = rest.left(n).toString();
                lineWidth = width(style, line);
                flush(true);
                rest = rest.mid(n);
                wordWidth -= lineWidth;  // advances add up: no need to measure the rest again
            }
            line = rest.toString();
            lineWidth = wordWidth;
        }
        if (!line.isEmpty() || result.size() == before) {
            flush(false);
        }
    }
    return result;
}

TextLine TextLayout::withEllipsis(int style, const TextLine& line, double maxWidth) {
    static const QString ellipsis(QChar(0x2026));
    const double mark = width(style, ellipsis);
    QString text = line.text.trimmed();
    qsizetype keep =
        text.isEmpty() ? 0 : fittingPrefix(style, text, std::max(0.0, maxWidth - mark));
    // fittingPrefix returns at least one character whatever the width, so the fit is checked again
    // with the mark; if it fails, the ellipsis stands alone.
    if (keep > 0 && width(style, QStringView(text).left(keep)) + mark > maxWidth) {
        keep = 0;  // not even one character leaves room for the mark
    }
    text = text.left(keep).trimmed() + ellipsis;
    return {text, width(style, text), line.paragraph, true};
}

}  // namespace engine
