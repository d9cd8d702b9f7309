#include "reports/engine/text_layout.h"

#include <algorithm>

#include "reports/engine/font_mapping.h"

namespace engine {

struct TextLayout::Metrics {
    explicit Metrics(const QFont& font) : fm(font) {}
    QFontMetricsF fm;
    QHash<QString, double> widths;
    std::vector<double> latin1;  // advance of each character up to U+00FF, filled on first use
};

namespace {

QString styleKey(const FontSpec& spec, HAlign hAlign) {
    return QStringLiteral("%1|%2|%3%4%5|%6|%7")
        .arg(spec.family)
        .arg(spec.size)
        .arg(spec.bold)
        .arg(spec.italic)
        .arg(spec.underline)
        .arg(spec.color.rgba())
        .arg(static_cast<int>(hAlign));
}

// Splits at CR LF, CR and LF; tabs read as blanks.
QStringList paragraphs(const QString& text) {
    const auto special = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    if (std::none_of(text.begin(), text.end(), special)) {
        return {text};
    }
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    normal.replace(u'\t', u' ');
    return normal.split(u'\n');
}

}  // namespace

TextLayout::TextLayout(std::vector<TextStyle>& styles) : styles_(styles) {}

TextLayout::~TextLayout() = default;

int TextLayout::styleFor(const FontSpec& spec, HAlign hAlign) {
    const QString key = styleKey(spec, hAlign);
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
    return metrics_[style]->fm.lineSpacing();
}

double TextLayout::width(int style, const QString& text) {
    Metrics& m = metrics(style);
    const auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd()) {
        return *it;
    }
    const double result = m.fm.horizontalAdvance(text);
    if (m.widths.size() < 100000 && text.size() <= 200) {
        m.widths.insert(text, result);
    }
    return result;
}

// Sum of the characters' own advances, without shaping: close to the real
// width (kerning changes it by a few per cent at most). False when the text
// has characters beyond Latin-1.
bool TextLayout::quickWidth(int style, const QString& text, double* result) {
    Metrics& m = metrics(style);
    if (m.latin1.empty()) {
        m.latin1.resize(256);
        for (int c = 0; c < 256; ++c) {
            m.latin1[c] = m.fm.horizontalAdvance(QChar(c));
        }
    }
    double sum = 0.0;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
        sum += m.latin1[c.unicode()];
    }
    *result = sum;
    return true;
}

namespace {

// No line of any box holds more characters than this; it bounds the work
// spent on a huge word.
constexpr qsizetype kMaxLineChars = 2000;

// Longest prefix of text (at least one character) no wider than maxWidth:
// grows the prefix by doubling, then halves the gap, so the work follows the
// length of one line and not the length of the text.
qsizetype fittingPrefix(QStringView text, double maxWidth, const QFontMetricsF& fm) {
    const auto fits = [&](qsizetype n) {
        return fm.horizontalAdvance(text.left(n).toString()) <= maxWidth;
    };
    const qsizetype limit = std::min(text.size(), kMaxLineChars);
    qsizetype low = 1;  // fits, or is the single character every line gets
    qsizetype high = 2;
    while (high <= limit && fits(high)) {
        low = high;
        high *= 2;
    }
    high = std::min(high, limit + 1);  // does not fit, or lies past the end
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    return low;
}

}  // namespace

std::vector<TextLine> TextLayout::lines(int style, const QString& text, double maxWidth, bool wrap,
                                        bool exactWidths) {
    // Margin that keeps the unshaped estimate on the safe side of the box.
    constexpr double kEstimateMargin = 1.03;
    std::vector<TextLine> result;
    const QFontMetricsF& fm = metrics(style).fm;
    for (const QString& paragraph : paragraphs(text)) {
        double estimate = 0.0;
        if (!exactWidths && quickWidth(style, paragraph, &estimate) &&
            estimate * kEstimateMargin + 1.0 <= maxWidth) {
            result.push_back({paragraph, estimate});
            continue;
        }
        const double whole = width(style, paragraph);
        if (whole <= maxWidth) {
            result.push_back({paragraph, whole});
            continue;
        }
        if (!wrap) {
            const QString cut = paragraph.left(fittingPrefix(paragraph, maxWidth, fm));
            result.push_back({cut, fm.horizontalAdvance(cut)});
            continue;
        }
        const size_t before = result.size();
        const double space = width(style, QStringLiteral(" "));
        QString line;
        double lineWidth = 0.0;
        const auto flush = [&] {
            result.push_back({line, lineWidth});
            line.clear();
            lineWidth = 0.0;
        };
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double wordWidth = width(style, word);
            if (!line.isEmpty() && lineWidth + space + wordWidth <= maxWidth) {
                line += u' ';
                line += word;
                lineWidth += space + wordWidth;
                continue;
            }
            if (!line.isEmpty()) {
                flush();
            }
            // A word wider than the box is broken where the box ends.
            QStringView rest(word);
            while (wordWidth > maxWidth && rest.size() > 1) {
                const qsizetype n = fittingPrefix(rest, maxWidth, fm);
                line = rest.left(n).toString();
                lineWidth = fm.horizontalAdvance(line);
                flush();
                rest = rest.mid(n);
                wordWidth = rest.size() > kMaxLineChars ? maxWidth + 1.0
                                                        : fm.horizontalAdvance(rest.toString());
            }
            line = rest.toString();
            lineWidth = wordWidth;
        }
        if (!line.isEmpty() || result.size() == before) {
            flush();
        }
    }
    return result;
}

}  // namespace engine
