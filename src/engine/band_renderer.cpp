/*
 * Turns the bands of a report template into positioned items, measured in dots. The constructor
 * resolves each expression and image field to a dataset and field index, so template errors
 * surface before anything is rendered. render then evaluates these bindings against the current
 * record and fills one BandImage per band kind. Items carry indexes into tables of the shared
 * Document (text styles, shape styles, barcodes) or into the pictures, and caches here keep those
 * tables from growing with repeated content. Bindings are keyed by addresses inside the template,
 * which must therefore stay alive and unchanged while the renderer is in use.
 */
#include "engine/band_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/barcode.h"
#include "engine/erro_relatorio.h"
#include "engine/text_fit.h"
#include "engine/units.h"

namespace engine {

namespace {

QRectF toDots(const QRectF& mm) {
    return QRectF(mmToDots(mm.x()), mmToDots(mm.y()), mmToDots(mm.width()), mmToDots(mm.height()));
}

// With space 100 and used 40 the offsets are 0, 30 and 60. When used is larger than space, centre
// and end go negative, so callers placing text vertically clamp the result to 0.
double alignedOffset(double space, double used, int align) {
    // align: 0 start, 1 centre, 2 end
    if (align == 1) {
        return (space - used) / 2.0;
    }
    return align == 2 ? space - used : 0.0;
}

// A value of blanks prints nothing: it counts as empty for hideWhenEmpty and
// printWhen ("tel1  tel2" with both telephones missing).
bool isBlank(QStringView text) {
    // all_of over no characters is true, so an empty text is blank as well.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// value without the separators its empty parts leave: "," "/" and a "-"
// standing between blanks, at either end or next to another separator, and
// blanks at both ends (see TextElement::tidy). Between two parts kept stands
// the separator that followed the first, with its blank.
QString tidied(const QString& value) {
    // A "-" inside a word or number, as in "01310-100", is part of the text; it separates only
    // with a blank or the end of the value on both sides.
    const auto isSeparator = [&value](qsizetype i) {
        const QChar c = value[i];
        if (c == u',' || c == u'/') {
            return true;
        }
        return c == u'-' && (i == 0 || value[i - 1].isSpace()) &&
               (i + 1 == value.size() || value[i + 1].isSpace());
    };
    QString result;
    QString pending;  // the separator after the last part kept
    qsizetype start = 0;
    // The loop runs one step past the last character so that the final part is closed by the same
    // code as the others. "Rua A, , Centro - " keeps "Rua A", skips the empty part, adds ",
    // Centro" and drops the last dash: "Rua A, Centro".
    for (qsizetype i = 0; i <= value.size(); ++i) {
        if (i < value.size() && !isSeparator(i)) {
            continue;
        }
        const QString part = value.mid(start, i - start).trimmed();
        if (!part.isEmpty()) {
            result += result.isEmpty() ? part : pending + part;
            pending.clear();
        }
        if (i == value.size()) {
            break;
        }
        // Only the first separator after a kept part is remembered. Leading ones are dropped
        // because result is still empty, and one left pending at the end is never appended.
        if (pending.isEmpty() && !result.isEmpty()) {
            const bool blank = i + 1 < value.size() && value[i + 1].isSpace();
            pending = value[i] == u'-'
                          ? QStringLiteral(" - ")
                          : QString(value[i]) + (blank ? QStringLiteral(" ") : QString());
        }
        start = i + 1;
    }
    return result;
}

// The widest module EAN/UPC allow (200 % of the nominal 0.33 mm), in mm.
constexpr double kLargestEanModule = 0.66;

}  // namespace

BandRenderer::BandRenderer(const Template& report, const Connections& connections,
                           const Parameters& parameters, Document& document)
    : report_(report),
      connections_(connections),
      parameters_(parameters),
      document_(document),
      layout_(document.textStyles),
      pictures_(document) {
    // The detail band's connection has to be known before any band is bound, since fields without
    // a connection name refer to it. Without a detail band main_ stays null and recordCount gives
    // 0.
    if (const auto& detail = report.band(BandKind::Detail)) {
        main_ = connections.find(detail->connection);
        if (main_ == nullptr) {
            throw ErroModelo(
                report.file, detail->line,
                QStringLiteral("conexão de dados desconhecida: %1").arg(detail->connection));
        }
        mainConnection_ = detail->connection;
    }
    for (const auto& band : report.bands) {
        if (band) {
            bindBand(*band);
        }
    }
}

BandRenderer::~BandRenderer() = default;

int BandRenderer::recordCount() const {
    return main_ ? main_->recordCount() : 0;
}

// Stores a binding under the address of each expression, or of the image element when it reads a
// field. The render methods look up the same addresses with at(), which throws when one is
// missing, so a new kind of expression has to be bound here too.
void BandRenderer::bindBand(const Band& band) {
    for (const Element& element : band.elements) {
        if (element.printWhen) {
            bound_[&*element.printWhen] = bind(*element.printWhen, element.line);
        }
        if (const auto* text = std::get_if<TextElement>(&element.data)) {
            bound_[&text->text] = bind(text->text, element.line);
        } else if (const auto* barcode = std::get_if<BarcodeElement>(&element.data)) {
            bound_[&barcode->value] = bind(barcode->value, element.line);
        } else if (const auto* image = std::get_if<ImageElement>(&element.data)) {
            if (image->field.isEmpty()) {
                bound_[&image->file] = bind(image->file, element.line);
            } else {
                boundImages_[image] = bindField(image->connection, image->field, element.line);
            }
        }
    }
}

BandRenderer::Bound BandRenderer::bindField(const QString& connection, const QString& field,
                                            qint64 line) {
    Bound bound;
    bound.kind = Segment::Kind::Field;
    // A field follows the current record when it names no connection or names the detail's, in any
    // letter case. Fields of other connections are read from record 0, whatever record the detail
    // is on.
    const bool own = connection.isEmpty() ||
                     (main_ && connection.compare(mainConnection_, Qt::CaseInsensitive) == 0);
    if (own) {
        if (main_ == nullptr) {
            throw ErroModelo(
                report_.file, line,
                QStringLiteral("$F{%1} sem banda <detail>: use $F{conexão.%1}").arg(field));
        }
        bound.dataset = main_;
        bound.currentRecord = true;
    } else {
        bound.dataset = connections_.find(connection);
        if (bound.dataset == nullptr) {
            throw ErroModelo(report_.file, line,
                             QStringLiteral("conexão de dados desconhecida: %1").arg(connection));
        }
    }
    // A negative index means the dataset has no such field; it is reported with the element's line
    // in the template.
    bound.field = bound.dataset->fieldIndex(field);
    if (bound.field < 0) {
        throw ErroModelo(report_.file, line,
                         QStringLiteral("campo desconhecido: %1 (conexão %2)")
                             .arg(field, own ? mainConnection_ : connection));
    }
    return bound;
}

BandRenderer::BoundExpression BandRenderer::bind(const Expression& expression, qint64 line) {
    BoundExpression result;
    for (const Segment& segment : expression.segments()) {
        Bound bound;
        bound.kind = segment.kind;
        switch (segment.kind) {
            case Segment::Kind::Literal:
                bound.literal = segment.text;
                break;
            // Parameter values are copied into the binding once, so a parameter changed after
            // construction does not reach the report.
            case Segment::Kind::Parameter:
                bound.literal = parameters_.value(segment.text);
                break;
            case Segment::Kind::Field:
                bound = bindField(segment.connection, segment.text, line);
                break;
            // Page numbers are not known while a band is rendered, so a mark takes their place in
            // the text; renderText gives such texts an item kind of their own.
            case Segment::Kind::PageNumber:
                bound.literal = QString(kPageNumberMark);
                break;
            case Segment::Kind::PageCount:
                bound.literal = QString(kPageCountMark);
                break;
        }
        result.push_back(std::move(bound));
    }
    return result;
}

QString BandRenderer::evaluate(const BoundExpression& expression) const {
    const auto valueOf = [this](const Bound& bound) -> QString {
        if (bound.kind != Segment::Kind::Field) {
            return bound.literal;
        }
        return bound.dataset->text(bound.currentRecord ? record_ : 0, bound.field);
    };
    // The common case of a lone field or literal returns its value without building a joined
    // string.
    if (expression.size() == 1) {
        return valueOf(expression.front());
    }
    QString result;
    for (const Bound& bound : expression) {
        result += valueOf(bound);
    }
    return result;
}

// True when every parameter and field the text refers to is empty (or,
// without references, when the text itself is empty): "CEP $F{cep}" is then
// hidden.
bool BandRenderer::referencesEmpty(const BoundExpression& expression) const {
    bool references = false;
    for (const Bound& bound : expression) {
        // Literals are left out of the decision, and one filled reference is enough to keep the
        // element. textIsEmpty is asked first, so the text itself is fetched only when the field
        // may hold something.
        if (bound.kind == Segment::Kind::Field) {
            references = true;
            const int record = bound.currentRecord ? record_ : 0;
            if (!bound.dataset->textIsEmpty(record, bound.field) &&
                !isBlank(bound.dataset->text(record, bound.field))) {
                return false;
            }
        } else if (bound.kind == Segment::Kind::Parameter) {
            references = true;
            if (!isBlank(bound.literal)) {
                return false;
            }
        }
    }
    return references || isBlank(evaluate(expression));
}

// The returned image belongs to the renderer and is overwritten by the next render of the same
// kind, so the caller has to use or copy it before then. Its height starts at the template's and
// can only grow, through stretching texts.
const BandImage& BandRenderer::render(const Band& band, BandKind kind) {
    BandImage& out = images_[static_cast<int>(kind)];
    out.items.clear();
    stretchingRects_.clear();
    out.height = mmToDots(band.height);
    for (const Element& element : band.elements) {
        // A blank printWhen drops an element of any type, whereas hideWhenEmpty is looked at by
        // renderText alone.
        if (element.printWhen && isBlank(evaluate(bound_.at(&*element.printWhen)))) {
            continue;
        }
        std::visit(
            [&](const auto& data) {
                using T = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<T, TextElement>) {
                    renderText(element, data, out);
                } else if constexpr (std::is_same_v<T, ImageElement>) {
                    renderImage(element, data, out);
                } else if constexpr (std::is_same_v<T, BarcodeElement>) {
                    renderBarcode(element, data, out);
                } else if constexpr (std::is_same_v<T, LineElement>) {
                    renderLine(data, out);
                } else {
                    // Whatever the branches above did not take arrives here as a rectangle, so a
                    // type added to the variant needs its own branch before this one.
                    renderRect(element, data, out);
                }
            },
            element.data);
    }
    // A stretching rect frames what grew: its bottom moves down with the band's.
    const double growth = out.height - mmToDots(band.height);
    // Done after all elements because a rect may stand in the list before the text that makes the
    // band grow. If a band of 100 dots ends at 140, a stretching rect with its bottom at 90 is
    // moved to 130.
    if (growth > 0.0) {
        for (const size_t index : stretchingRects_) {
            out.items[index].rect.setBottom(out.items[index].rect.bottom() + growth);
        }
    }
    return out;
}

// Takes one of four ways: a single line for page variables, shrinking to the box, growing with the
// text, or cutting the lines that do not fit. They are tried in that order, so shrinkToFit wins
// over stretch.
void BandRenderer::renderText(const Element& element, const TextElement& text, BandImage& out) {
    const BoundExpression& expression = bound_.at(&text.text);
    if (element.hideWhenEmpty && referencesEmpty(expression)) {
        return;
    }
    const QString value = text.tidy ? tidied(evaluate(expression)) : evaluate(expression);
    const QRectF box = toDots(element.box);
    if (box.width() <= 0.0 || value.isEmpty()) {
        return;
    }
    const int style = styleOf(&text, text.font, text.hAlign);
    const double lineHeight = layout_.lineHeight(style);
    const int vAlign = static_cast<int>(text.vAlign);
    // The final width is unknown while the marks stand in for the numbers, so the item spans the
    // whole box width and is neither wrapped nor aligned here; the horizontal alignment goes along
    // in the style.
    if (text.text.usesPageVariables()) {
        const double y = box.top() + std::max(0.0, alignedOffset(box.height(), lineHeight, vAlign));
        out.items.push_back(
            {ItemKind::PageText, style, QRectF(box.left(), y, box.width(), lineHeight), value});
        return;
    }
    if (text.shrinkToFit) {
        const FittedText fitted = fitText(layout_, text, value, box.size(), style);
        placeLines(fitted.lines, fitted.style, box, box.height(), text, out);
        return;
    }
    const std::vector<TextLine> lines = layout_.lines(style, value, box.width(), text.wordWrap);
    const double pitch = linePitch(layout_, style, text);
    double height = box.height();
    if (text.stretch) {
        // The last line counts with its full height, the others with the pitch: 4 lines with pitch
        // 50 and line height 48 need 3 * 50 + 48 = 198 dots. The box never gets lower than the
        // template made it.
        height = std::max(height, static_cast<double>(lines.size() - 1) * pitch + lineHeight);
        // The band grows just enough to hold this text. Other elements keep their positions,
        // except the bottoms of stretching rects, which render moves at the end.
        out.height = std::max(out.height, box.top() + height);
        placeLines(lines, style, box, height, text, out);
        return;
    }
    // A fixed box prints only the leading lines that fit its height; the rest of the text is
    // dropped.
    const size_t shown = std::min(lines.size(), linesThatFit(height, lineHeight, pitch));
    placeLines({lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(shown)}, style, box,
               height, text, out);
}

// Lines of one style, aligned inside a box of the given height.
void BandRenderer::placeLines(const std::vector<TextLine>& lines, int style, const QRectF& box,
                              double height, const TextElement& text, BandImage& out) {
    // Measured from the style passed in, which after shrinking is not the element's own.
    const double lineHeight = layout_.lineHeight(style);
    const double pitch = linePitch(layout_, style, text);
    const int hAlign = static_cast<int>(text.hAlign);
    const double used =
        lines.empty() ? 0.0 : static_cast<double>(lines.size() - 1) * pitch + lineHeight;
    // A block taller than its box starts at the top edge instead of rising above it.
    const double top =
        box.top() + std::max(0.0, alignedOffset(height, used, static_cast<int>(text.vAlign)));
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // A blank line produces no item but still takes its room, because the position is computed
        // from i.
        if (line.text.isEmpty()) {
            continue;
        }
        const double x = box.left() + alignedOffset(box.width(), line.width, hAlign);
        out.items.push_back(
            {ItemKind::Text, style, QRectF(x, top + i * pitch, line.width, lineHeight), line.text});
    }
}

// Keeps one style per element address, so the font and alignment of the first call hold for later
// ones. Callers that need another size for the same element must ask layout_ directly, as
// placeBarcodeTexts does.
int BandRenderer::styleOf(const void* element, const FontSpec& font, HAlign hAlign) {
    const auto it = styles_.find(element);
    if (it != styles_.end()) {
        return it->second;
    }
    const int style = layout_.styleFor(font, hAlign);
    styles_.emplace(element, style);
    return style;
}

// Gives the index of the picture, or a negative number when there is nothing to draw, which
// renderImage takes as a reason to add no item.
int BandRenderer::imageFor(const Element& element, const ImageElement& image) {
    const QSizeF box = toDots(element.box).size();
    if (image.field.isEmpty()) {
        const QString path = evaluate(bound_.at(&image.file));
        return path.isEmpty() ? -1 : pictures_.fromFile(path, QByteArray(), box, image.keepAspect);
    }
    const Bound& bound = boundImages_.at(&image);
    const int record = bound.currentRecord ? record_ : 0;
    // A field may refer to a file instead of holding the bytes; that case goes through fromFile,
    // like an image named in the template.
    if (const FileValue* file = bound.dataset->file(record, bound.field)) {
        return pictures_.fromFile(file->path, file->format, box, image.keepAspect);
    }
    // Bytes taken from a field are handed to pictures_ once per dataset, record and field. A
    // negative result is remembered too, so an unusable image is not tried again.
    const auto key = std::make_tuple(bound.dataset, record, bound.field);
    const auto it = imagesByField_.find(key);
    if (it != imagesByField_.end()) {
        return it->second;
    }
    const int index =
        pictures_.fromBytes(bound.dataset->bytes(record, bound.field), box, image.keepAspect);
    imagesByField_.emplace(key, index);
    return index;
}

void BandRenderer::renderImage(const Element& element, const ImageElement& image, BandImage& out) {
    const int index = imageFor(element, image);
    if (index < 0) {
        return;
    }
    const QRectF box = toDots(element.box);
    QRectF target = box;
    const QSizeF size = pictures_.size(index);
    // The picture is scaled to the largest size that keeps its proportions, enlarging small ones
    // as well: 400 x 400 in a box of 200 x 100 becomes 100 x 100, with 50 dots on its left when
    // centred. Without keepAspect it fills the box.
    if (image.keepAspect && !size.isEmpty() && !box.isEmpty()) {
        const QSizeF fitted = size.scaled(box.size(), Qt::KeepAspectRatio);
        target = QRectF(
            box.left() + alignedOffset(box.width(), fitted.width(), static_cast<int>(image.hAlign)),
            box.top() +
                alignedOffset(box.height(), fitted.height(), static_cast<int>(image.vAlign)),
            fitted.width(), fitted.height());
    }
    out.items.push_back({ItemKind::Image, index, target, {}});
}

void BandRenderer::addCentredText(int style, const QString& text, const QRectF& box,
                                  BandImage& out) {
    // Capping the width at the box keeps the left edge inside: a text that is too wide starts at
    // the box's left side.
    const double width = std::min(layout_.width(style, text), box.width());
    out.items.push_back(
        {ItemKind::Text, style,
         QRectF(box.left() + (box.width() - width) / 2.0, box.top(), width, box.height()), text});
}

// Encodes each pair of type and value once and reuses its entries in the document. The reference
// points into barcodes_, so it must not be kept across another symbolFor or forgetBarcodes.
const BandRenderer::Symbol& BandRenderer::symbolFor(BarcodeType type, const QString& value) {
    const QString key = QString::number(static_cast<int>(type)) + u'|' + value;
    auto it = barcodes_.find(key);
    if (it != barcodes_.end()) {
        return *it;
    }
    Symbol symbol;
    // A value that cannot be encoded is cached as well, with its defaults; renderBarcode
    // recognises it by a negative bars index and prints the text alone.
    if (auto encoded = encodeBarcode(type, value)) {
        document_.barcodes.push_back(std::move(encoded->bars));
        symbol.bars = static_cast<int>(document_.barcodes.size()) - 1;
        if (!encoded->guards.bars.empty()) {
            document_.barcodes.push_back(std::move(encoded->guards));
            symbol.guards = static_cast<int>(document_.barcodes.size()) - 1;
        }
        symbol.texts = std::move(encoded->texts);
        symbol.modules = encoded->modules;
    }
    return *barcodes_.insert(key, symbol);
}

// The human-readable line of a symbol in the line starting at top: every
// piece at its anchor, in one size that lets each piece fit its room.
void BandRenderer::placeBarcodeTexts(const QRectF& box, const BarcodeElement& barcode,
                                     const std::vector<BarcodeText>& texts, double top,
                                     BandImage& out) {
    const int style = styleOf(&barcode, barcode.font, HAlign::Center);
    double scale = 1.0;
    // This first pass finds the scale set by the tightest piece, so that the digit groups do not
    // differ in size. A piece 120 dots wide with room for 90 gives 0.75, which then applies to
    // those that would have fitted too.
    for (const BarcodeText& piece : texts) {
        const double width = layout_.width(style, piece.text) * piece.sizeRatio;
        const double room = piece.width * box.width();
        if (width > room && width > 0.0) {
            scale = std::min(scale, room / width);
        }
    }
    // Held as a value and not as a reference into textStyles, because styleFor in the loop below
    // can add styles to that table.
    const double ascent = document_.textStyles[style].ascent;
    for (const BarcodeText& piece : texts) {
        int pieceStyle = style;
        if (scale < 1.0 || piece.sizeRatio != 1.0) {
            FontSpec font = barcode.font;
            font.size = std::max(1.0, font.size * scale * piece.sizeRatio);
            pieceStyle = layout_.styleFor(font);
        }
        const double width = layout_.width(pieceStyle, piece.text);
        const double anchor = box.left() + piece.x * box.width();
        double left = anchor - width / 2.0;
        if (piece.align == HAlign::Left) {
            left = anchor;
        } else if (piece.align == HAlign::Right) {
            left = anchor - width;
        }
        // Keeps a piece anchored near an edge inside the box. The inner max covers a piece wider
        // than the box: the upper limit would fall below the lower one, which std::clamp does not
        // allow.
        left = std::clamp(left, box.left(), std::max(box.left(), box.right() - width));
        // pieces of different sizes share the baseline
        const double y = top + ascent - document_.textStyles[pieceStyle].ascent;
        out.items.push_back({ItemKind::Text, pieceStyle,
                             QRectF(left, y, width, layout_.lineHeight(pieceStyle)), piece.text});
    }
}

// Both have to be emptied together, since the cached symbols hold indexes into document_.barcodes.
// Items rendered earlier carry such indexes too, so they must be finished with before this call.
void BandRenderer::forgetBarcodes() {
    barcodes_.clear();
    document_.barcodes.clear();
}

void BandRenderer::renderBarcode(const Element& element, const BarcodeElement& barcode,
                                 BandImage& out) {
    const QString value = evaluate(bound_.at(&barcode.value)).trimmed();
    if (value.isEmpty()) {
        return;
    }
    const Symbol& symbol = symbolFor(barcode.type, value);
    QRectF box = toDots(element.box);
    if (symbol.modules > 0.0) {
        // EAN/UPC no wider than their largest magnification, centred
        const double widest = symbol.modules * mmToDots(kLargestEanModule);
        // For 95 modules the limit is 95 * 0.66 = 62.7 mm; a box of 80 mm is narrowed to that,
        // leaving 8.65 mm on each side. Narrower boxes are used as they are.
        if (box.width() > widest) {
            box = QRectF(box.center().x() - widest / 2.0, box.top(), widest, box.height());
        }
    }
    const int style = styleOf(&barcode, barcode.font, HAlign::Center);
    const double lineHeight = layout_.lineHeight(style);
    if (symbol.bars < 0) {  // not encodable as asked: only its text
        addCentredText(style, value, QRectF(box.left(), box.top(), box.width(), lineHeight), out);
        return;
    }
    // The text line is given up when the box is not taller than one and a half lines, so bars next
    // to text keep more than half a line. With a line height of 40, a box of 50 is all bars, while
    // one of 100 gives 60 to the bars and 80 to the guards.
    const bool text = barcode.showText && box.height() > lineHeight * 1.5;
    const double barHeight = text ? box.height() - lineHeight : box.height();
    out.items.push_back({ItemKind::Barcode,
                         symbol.bars,
                         QRectF(box.left(), box.top(), box.width(), barHeight),
                         {}});
    if (symbol.guards >= 0) {
        // guard bars descend half a line between the digit groups
        const double guardHeight = barHeight + (text ? lineHeight / 2.0 : 0.0);
        out.items.push_back({ItemKind::Barcode,
                             symbol.guards,
                             QRectF(box.left(), box.top(), box.width(), guardHeight),
                             {}});
    }
    if (text) {
        placeBarcodeTexts(box, barcode, symbol.texts, box.top() + barHeight, out);
    }
}

int BandRenderer::shapeStyle(double penWidth, const QColor& stroke, const QColor& fill) {
    // Shapes with the same pen width, border and fill share one entry of the document's table. A
    // missing fill is written as 0 in the key, but the stored style keeps the invalid colour.
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(penWidth)
                            .arg(stroke.rgba())
                            .arg(fill.isValid() ? fill.rgba() : 0u);
    const auto it = shapes_.constFind(key);
    if (it != shapes_.constEnd()) {
        return *it;
    }
    document_.shapeStyles.push_back({penWidth, stroke, fill});
    const int index = static_cast<int>(document_.shapeStyles.size()) - 1;
    shapes_.insert(key, index);
    return index;
}

void BandRenderer::renderLine(const LineElement& line, BandImage& out) {
    const int style = shapeStyle(mmToDots(line.width), line.color, QColor());
    // The rect only carries the two end points: a line going up or to the left has a negative
    // height or width. Normalising it would turn the diagonal from (0,10) to (10,0) into the one
    // from (0,0) to (10,10).
    out.items.push_back({ItemKind::Line,
                         style,
                         QRectF(QPointF(mmToDots(line.from.x()), mmToDots(line.from.y())),
                                QPointF(mmToDots(line.to.x()), mmToDots(line.to.y()))),
                         {}});
}

void BandRenderer::renderRect(const Element& element, const RectElement& rect, BandImage& out) {
    const int style = shapeStyle(mmToDots(rect.borderWidth), rect.borderColor, rect.fill);
    if (rect.stretch) {
        // The size before the push is the index of the item added just below, so no other item may
        // be added in between. render uses it to move the bottom once the band's growth is known.
        stretchingRects_.push_back(out.items.size());
    }
    out.items.push_back({ItemKind::Rect, style, toDots(element.box), {}});
}

}  // namespace engine
