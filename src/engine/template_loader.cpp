/*
 * Turns the XML text of a report template into a Template and throws an ErroModelo at the first
 * fault. loadTemplate checks and reads the file, then parseTemplate runs a one-use Loader, which
 * walks the document once with a stream reader. The reader's position is the state its methods
 * share: an element is read from its start tag and left at its end tag, so the caller's loop finds
 * the next sibling. Styles are copied into elements as these are read, so a style must precede its
 * use. Geometry is checked last, once page and bands are known.
 */
#include "engine/template_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "engine/erro_relatorio.h"
#include "engine/template_checks.h"

namespace engine {

namespace {

constexpr double kMaxMm = 5000.0;  // 5 m: anything larger is a typo

// The index of a name is cast to BandKind in readReport, so the order must match the enum:
// "detail" is at index 3, the value of BandKind::Detail.
const QStringList kBandNames = {QStringLiteral("title"),        QStringLiteral("pageHeader"),
                                QStringLiteral("columnHeader"), QStringLiteral("detail"),
                                QStringLiteral("summary"),      QStringLiteral("pageFooter")};

// Sides in mm, upright (width below height), so that a landscape page is had by swapping them.
// Names are in capitals because pageSize() compares them with the upper-cased attribute.
struct NamedSize {
    const char* name;
    double width;
    double height;
};
constexpr NamedSize kPageSizes[] = {
    {"A3", 297.0, 420.0}, {"A4", 210.0, 297.0},     {"A5", 148.0, 210.0},
    {"A6", 105.0, 148.0}, {"LETTER", 215.9, 279.4}, {"LEGAL", 215.9, 355.6},
};

// Reads one template file; keeps the current line for every message.
class Loader {
  public:
    Loader(const QByteArray& xml, const QString& file) : xml_(xml), file_(file) {
        report_.file = file;
    }

    // Can be called once per Loader: it uses up the reader and moves the finished template out.
    Template run() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) {
                if (xml_.name() != u"report") {
                    fail(QStringLiteral("a raiz do modelo deve ser <report>, não <%1>")
                             .arg(quoted(xml_.name())));
                }
                readReport();
            }
        }
        // The reader also stops at malformed XML, so the end of the loop does not prove that the
        // document was complete.
        if (xml_.hasError()) {
            failXml();
        }
        if (!sawReport_) {
            fail(QStringLiteral("o arquivo não tem o elemento <report>"), 0);
        }
        // Runs after the whole document is read, because a band may come before <page> and its
        // elements can only be measured against the final page setup. The callback throws, as
        // checkTemplate requires.
        checkTemplate(report_, [this](qint64 line, const QString& problem) {
            throw ErroModelo(file_, line, problem);
        });
        return std::move(report_);
    }

  private:
    // A negative line means the reader's current line. Zero is passed on as it is, for faults that
    // belong to no line. Callers that have already read past the faulty element must pass the line
    // they saved.
    [[noreturn]] void fail(const QString& problem, qint64 line = -1) {
        throw ErroModelo(file_, line < 0 ? xml_.lineNumber() : line, problem);
    }
    [[noreturn]] void failXml() {
        fail(QStringLiteral("XML inválido: %1").arg(xml_.errorString()));
    }

    // Attributes of the current element, each allowed name checked.
    QXmlStreamAttributes attributes(const QStringList& allowed) {
        // A copy, so the attributes stay usable after the reader has moved on; content() looks up
        // "value" in them after reading the element's text.
        QXmlStreamAttributes attrs = xml_.attributes();
        for (const QXmlStreamAttribute& attr : attrs) {
            // Compares the name with its prefix, so a prefixed attribute does not pass for a plain
            // one. A misspelt name stops the load instead of silently leaving the default in
            // force.
            if (!allowed.contains(attr.qualifiedName().toString())) {
                fail(QStringLiteral("atributo desconhecido \"%1\" em <%2>")
                         .arg(quoted(attr.qualifiedName()), quoted(xml_.name())));
            }
        }
        return attrs;
    }

    // Checks presence only. An empty value passes, so callers that need more must test it, as
    // readBand does for "connection".
    QString required(const QXmlStreamAttributes& attrs, const QString& name) {
        if (!attrs.hasAttribute(name)) {
            fail(QStringLiteral("falta o atributo \"%1\" em <%2>").arg(name, quoted(xml_.name())));
        }
        return attrs.value(name).toString();
    }

    [[noreturn]] void badValue(const QString& name, const QString& value) {
        fail(QStringLiteral("valor inválido \"%1\" no atributo \"%2\" de <%3>")
                 .arg(quoted(value), name, quoted(xml_.name())));
    }

    double number(const QString& name, const QString& value, double min, double max) {
        bool ok = false;
        const double result = value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(result) || result < min || result > max) {
            badValue(name, value);
        }
        return result;
    }
    double number(const QXmlStreamAttributes& attrs, const QString& name, double fallback,
                  double min = 0.0, double max = kMaxMm) {
        // The fallback is returned without a range check; min and max bind only values written in
        // the template.
        if (!attrs.hasAttribute(name)) {
            return fallback;
        }
        return number(name, attrs.value(name).toString(), min, max);
    }
    double requiredNumber(const QXmlStreamAttributes& attrs, const QString& name, double min = 0.0,
                          double max = kMaxMm) {
        return number(name, required(attrs, name), min, max);
    }

    bool boolean(const QXmlStreamAttributes& attrs, const QString& name, bool fallback) {
        if (!attrs.hasAttribute(name)) {
            return fallback;
        }
        // Case and outer blanks do not matter, so " Yes " counts as true. Any other word, the
        // empty one included, is an error and does not fall back to the default.
        const QString value = attrs.value(name).toString().trimmed().toLower();
        if (value == u"true" || value == u"1" || value == u"yes") {
            return true;
        }
        if (value == u"false" || value == u"0" || value == u"no") {
            return false;
        }
        badValue(name, attrs.value(name).toString());
    }

    QColor color(const QXmlStreamAttributes& attrs, const QString& name, QColor fallback) {
        if (!attrs.hasAttribute(name)) {
            return fallback;
        }
        const QString value = attrs.value(name).toString().trimmed();
        QColor result = QColor::fromString(value);
        // Only a colour given in the template is validated here. The fallback may be an invalid
        // QColor, which readRect uses to mean "no fill".
        if (!result.isValid()) {
            badValue(name, value);
        }
        return result;
    }

    // Parses at load time, so a syntax error shows up before any report is run. The parser's
    // message is thrown again with the file and the reader's current line, so call this while the
    // reader is still on the element's start tag.
    Expression expression(const QString& source) {
        try {
            return Expression::parse(source);
        } catch (const ErroRelatorio& e) {
            fail(e.mensagem());
        }
    }

    void readReport() {
        sawReport_ = true;
        const auto attrs = attributes({QStringLiteral("name")});
        report_.name = attrs.value(QLatin1String("name")).toString();
        // Gives the direct children of <report> one by one, provided each reader below consumes
        // its element up to the end tag. One that stopped early would make its own children appear
        // here as children of <report>.
        while (xml_.readNextStartElement()) {
            const QString name = xml_.name().toString();
            if (name == u"page") {
                readPage();
            } else if (name == u"style") {
                readStyle();
            } else if (kBandNames.contains(name)) {
                // The cast holds because contains() has just shown that the index is not -1.
                readBand(static_cast<BandKind>(kBandNames.indexOf(name)));
            } else {
                fail(QStringLiteral("elemento desconhecido <%1> em <report>").arg(quoted(name)));
            }
        }
        // The loop ends in the same way at </report> and at malformed XML; only the error state
        // tells them apart.
        if (xml_.hasError()) {
            failXml();
        }
    }

    void readPage() {
        // A flag is needed because report_.page has usable defaults from the start, so its values
        // cannot show whether <page> was read. Bands need none: their optional slot is empty until
        // filled.
        if (sawPage_) {
            fail(QStringLiteral("<page> repetido"));
        }
        sawPage_ = true;
        const auto attrs = attributes({QStringLiteral("size"), QStringLiteral("orientation"),
                                       QStringLiteral("margins"), QStringLiteral("marginLeft"),
                                       QStringLiteral("marginTop"), QStringLiteral("marginRight"),
                                       QStringLiteral("marginBottom"), QStringLiteral("columns"),
                                       QStringLiteral("columnGap")});
        PageSetup& page = report_.page;
        // Must come before the orientation, which turns whatever size is set by then. Without
        // "size" the default of 210 x 297 mm stays.
        if (attrs.hasAttribute(QLatin1String("size"))) {
            page.size = pageSize(attrs.value(QLatin1String("size")).toString());
        }
        const QString orientation =
            attrs.value(QLatin1String("orientation")).toString().trimmed().toLower();
        if (orientation == u"landscape") {
            // Swaps the two sides, whatever their proportions: A4 becomes 297 x 210, and a custom
            // "200x100" becomes 100 x 200.
            page.size.transpose();
        } else if (!orientation.isEmpty() && orientation != u"portrait") {
            badValue(QStringLiteral("orientation"), orientation);
        }
        readMargins(attrs, page);
        page.columns = static_cast<int>(number(attrs, QStringLiteral("columns"), 1, 1, 100));
        // The cast drops a fraction, so the number is compared with the text again: "2.5" gives 2
        // columns, differs from 2.5 and is refused, while "2.0" passes.
        if (attrs.hasAttribute(QLatin1String("columns")) &&
            page.columns != attrs.value(QLatin1String("columns")).toString().trimmed().toDouble()) {
            badValue(QStringLiteral("columns"), attrs.value(QLatin1String("columns")).toString());
        }
        page.columnGap = number(attrs, QStringLiteral("columnGap"), 0.0);
        // Moves to </page>, so that the loop in readReport goes on with the next sibling.
        xml_.skipCurrentElement();
    }

    // Tries the named sizes first, then a pair of numbers in mm such as "100 x 150", width before
    // height.
    QSizeF pageSize(const QString& value) {
        const QString upper = value.trimmed().toUpper();
        for (const NamedSize& size : kPageSizes) {
            if (upper == QLatin1String(size.name)) {
                return {size.width, size.height};
            }
        }
        // Only splits the text in two; it lets "1.2.3" through, and number() then refuses it.
        // Static, so the pattern is built once.
        static const QRegularExpression kCustom(
            QStringLiteral("^\\s*([0-9.]+)\\s*[xX×]\\s*([0-9.]+)\\s*$"));
        const auto match = kCustom.match(value);
        if (!match.hasMatch()) {
            badValue(QStringLiteral("size"), value);
        }
        // A side under 10 mm or over kMaxMm is reported as a bad "size", naming only the part at
        // fault.
        return {number(QStringLiteral("size"), match.captured(1), 10.0, kMaxMm),
                number(QStringLiteral("size"), match.captured(2), 10.0, kMaxMm)};
    }

    void readMargins(const QXmlStreamAttributes& attrs, PageSetup& page) {
        if (attrs.hasAttribute(QLatin1String("margins"))) {
            const QString value = attrs.value(QLatin1String("margins")).toString();
            // simplified() turns runs of blanks, tabs and line breaks into single spaces, so
            // uneven spacing does not change the count of parts.
            const QStringList parts = value.simplified().split(u' ', Qt::SkipEmptyParts);
            if (parts.size() != 1 && parts.size() != 4) {
                badValue(QStringLiteral("margins"), value);
            }
            QList<double> mm;
            for (const QString& part : parts) {
                mm.append(number(QStringLiteral("margins"), part, 0.0, kMaxMm));
            }
            if (mm.size() == 1) {
                // One value applies to all four sides.
                mm = {mm[0], mm[0], mm[0], mm[0]};
            }
            // The order is left, top, right, bottom, not the order CSS uses.
            page.marginLeft = mm[0];
            page.marginTop = mm[1];
            page.marginRight = mm[2];
            page.marginBottom = mm[3];
        }
        // The single attributes come second and use the current values as fallback, so they win
        // over "margins": margins="10" with marginLeft="20" gives 20 on the left and 10 on the
        // other sides. With neither, the defaults of PageSetup stay.
        page.marginLeft = number(attrs, QStringLiteral("marginLeft"), page.marginLeft);
        page.marginTop = number(attrs, QStringLiteral("marginTop"), page.marginTop);
        page.marginRight = number(attrs, QStringLiteral("marginRight"), page.marginRight);
        page.marginBottom = number(attrs, QStringLiteral("marginBottom"), page.marginBottom);
    }

    // Shared by the allowed lists of texts, bar codes and styles. An attribute added here must
    // also be read in font(), or it would be accepted without effect.
    static QStringList fontAttributeNames() {
        return {QStringLiteral("style"), QStringLiteral("font"),   QStringLiteral("size"),
                QStringLiteral("bold"),  QStringLiteral("italic"), QStringLiteral("underline"),
                QStringLiteral("color")};
    }

    // Builds a font in layers: the caller's base, then a named style, then the attributes of the
    // element itself, each of which replaces one property.
    FontSpec font(const QXmlStreamAttributes& attrs, FontSpec base) {
        if (attrs.hasAttribute(QLatin1String("style")) && xml_.name() != u"style") {
            const QString name = attrs.value(QLatin1String("style")).toString();
            if (!styles_.contains(name)) {
                fail(QStringLiteral("estilo desconhecido \"%1\"").arg(quoted(name)));
            }
            // The style replaces the whole base, not just the properties it names. A bar code text
            // starts at 8 points, but with a style that gives no size it takes the 10 points of
            // FontSpec.
            base = styles_.value(name);
        }
        if (attrs.hasAttribute(QLatin1String("font"))) {
            base.family = attrs.value(QLatin1String("font")).toString().trimmed();
            if (base.family.isEmpty()) {
                badValue(QStringLiteral("font"), base.family);
            }
        }
        base.size = number(attrs, QStringLiteral("size"), base.size, 1.0, 1000.0);
        base.bold = boolean(attrs, QStringLiteral("bold"), base.bold);
        base.italic = boolean(attrs, QStringLiteral("italic"), base.italic);
        base.underline = boolean(attrs, QStringLiteral("underline"), base.underline);
        base.color = color(attrs, QStringLiteral("color"), base.color);
        return base;
    }

    void readStyle() {
        QStringList allowed = fontAttributeNames();
        // A style cannot build on another one, so "style" is refused here as an unknown attribute.
        allowed.removeAll(QStringLiteral("style"));
        allowed.append(QStringLiteral("name"));
        const auto attrs = attributes(allowed);
        const QString name = required(attrs, QStringLiteral("name"));
        // A name used twice keeps the later font for the elements that follow; elements already
        // read hold their own copy and do not change.
        styles_.insert(name, font(attrs, FontSpec{}));
        xml_.skipCurrentElement();
    }

    void readBand(BandKind kind) {
        // The slot is indexed by BandKind and stays empty until the band is complete.
        auto& slot = report_.bands[static_cast<int>(kind)];
        if (slot) {
            fail(QStringLiteral("banda <%1> repetida").arg(xml_.name()));
        }
        QStringList allowed = {QStringLiteral("height")};
        // "connection" and "firstPage" are allowed only on the band kind they apply to; elsewhere
        // attributes() refuses them. That is why firstPage can be read below for any kind: on the
        // others it is just the default, true.
        if (kind == BandKind::Detail) {
            allowed.append(QStringLiteral("connection"));
        }
        if (kind == BandKind::PageHeader) {
            allowed.append(QStringLiteral("firstPage"));
        }
        const auto attrs = attributes(allowed);
        Band band;
        // Taken before the elements are read, since the reader's line moves on with them.
        band.line = xml_.lineNumber();
        band.height = requiredNumber(attrs, QStringLiteral("height"));
        band.firstPage = boolean(attrs, QStringLiteral("firstPage"), true);
        if (kind == BandKind::Detail) {
            band.connection = required(attrs, QStringLiteral("connection")).trimmed();
            if (band.connection.isEmpty()) {
                badValue(QStringLiteral("connection"), band.connection);
            }
        }
        // Elements keep the order of the file. Each readElement() call must leave the reader on
        // that element's end tag, or the loop would end early or take nested tags for elements.
        while (xml_.readNextStartElement()) {
            band.elements.push_back(readElement());
        }
        if (xml_.hasError()) {
            failXml();
        }
        slot = std::move(band);
    }

    Element readElement();
    Element readElementKind();
    Element readText(bool pageNumber);
    Element readImage();
    Element readBarcode();
    Element readLine();
    Element readRect();
    QRectF box(const QXmlStreamAttributes& attrs);
    QString content(const QXmlStreamAttributes& attrs, const QString& fallback);
    HAlign hAlign(const QXmlStreamAttributes& attrs, HAlign fallback);
    VAlign vAlign(const QXmlStreamAttributes& attrs, VAlign fallback);

    // Its position and line number are shared by all the read methods, so the order of their calls
    // matters.
    QXmlStreamReader xml_;
    QString file_;
    Template report_;
    // Fonts by style name, filled by readStyle() in file order and looked up by font().
    QHash<QString, FontSpec> styles_;
    bool sawReport_ = false;
    bool sawPage_ = false;
};

// Names common to the elements that have a box. "printWhen" is listed so that attributes() accepts
// it, though readElement() is what reads it.
QStringList boxAttributeNames() {
    return {QStringLiteral("x"),
            QStringLiteral("y"),
            QStringLiteral("width"),
            QStringLiteral("height"),
            QStringLiteral("hideWhenEmpty"),
            QStringLiteral("printWhen")};
}

// Every element may carry printWhen: an expression, the element is drawn
// only when its value is not empty.
Element Loader::readElement() {
    // Handles printWhen in one place for all kinds. It must be read before readElementKind(),
    // which moves the reader to the end tag, where the attributes are gone. Names are not checked
    // here but by the kind's own reader, so a new kind must have "printWhen" in its allowed list.
    const QXmlStreamAttributes attrs = xml_.attributes();
    std::optional<Expression> printWhen;
    if (attrs.hasAttribute(QLatin1String("printWhen"))) {
        printWhen = expression(attrs.value(QLatin1String("printWhen")).toString());
    }
    Element element = readElementKind();
    element.printWhen = std::move(printWhen);
    return element;
}

// Dispatches on the tag name; the reader chosen leaves the cursor on the element's end tag.
// <pageNumber> is a text that differs only in its default content.
Element Loader::readElementKind() {
    const auto name = xml_.name();
    if (name == u"text") {
        return readText(false);
    }
    if (name == u"pageNumber") {
        return readText(true);
    }
    if (name == u"image") {
        return readImage();
    }
    if (name == u"barcode") {
        return readBarcode();
    }
    if (name == u"line") {
        return readLine();
    }
    if (name == u"rect") {
        return readRect();
    }
    fail(QStringLiteral("elemento desconhecido <%1> numa banda").arg(quoted(name)));
}

QRectF Loader::box(const QXmlStreamAttributes& attrs) {
    // All four are required and lie between 0 and kMaxMm, so a box never has a negative side.
    // Whether it fits its band is left to checkTemplate. If several are missing, C++ does not fix
    // which one is reported.
    return QRectF(requiredNumber(attrs, QStringLiteral("x")),
                  requiredNumber(attrs, QStringLiteral("y")),
                  requiredNumber(attrs, QStringLiteral("width")),
                  requiredNumber(attrs, QStringLiteral("height")));
}

HAlign Loader::hAlign(const QXmlStreamAttributes& attrs, HAlign fallback) {
    if (!attrs.hasAttribute(QLatin1String("align"))) {
        return fallback;
    }
    const QString value = attrs.value(QLatin1String("align")).toString().trimmed().toLower();
    if (value == u"left") {
        return HAlign::Left;
    }
    if (value == u"center" || value == u"centre") {
        return HAlign::Center;
    }
    if (value == u"right") {
        return HAlign::Right;
    }
    badValue(QStringLiteral("align"), value);
}

VAlign Loader::vAlign(const QXmlStreamAttributes& attrs, VAlign fallback) {
    if (!attrs.hasAttribute(QLatin1String("valign"))) {
        return fallback;
    }
    const QString value = attrs.value(QLatin1String("valign")).toString().trimmed().toLower();
    if (value == u"top") {
        return VAlign::Top;
    }
    // "center" is taken as "middle", so the same word works for both directions.
    if (value == u"middle" || value == u"center") {
        return VAlign::Middle;
    }
    if (value == u"bottom") {
        return VAlign::Bottom;
    }
    badValue(QStringLiteral("valign"), value);
}

// The element's text: its content (trimmed, indentation of continued lines
// dropped) or the attribute value.
QString Loader::content(const QXmlStreamAttributes& attrs, const QString& fallback) {
    // Saved first, because readElementText() leaves the reader on the end tag, which may be many
    // lines further down.
    const qint64 line = xml_.lineNumber();
    const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    // Tested before the general error check, so that a nested tag gets its own message and the
    // line of the element's start.
    if (xml_.error() == QXmlStreamReader::UnexpectedElementError) {
        fail(QStringLiteral("o texto não pode conter elementos"), line);
    }
    if (xml_.hasError()) {
        failXml();
    }
    // Indented text such as "\n    Rua A\n    Lisboa\n" becomes "Rua A\nLisboa": each line loses
    // its outer blanks, then the blank lines at both ends go. Blank lines in the middle stay.
    QStringList lines = text.split(u'\n');
    for (QString& part : lines) {
        part = part.trimmed();
    }
    const QString joined = lines.join(u'\n').trimmed();
    if (attrs.hasAttribute(QLatin1String("value"))) {
        if (!joined.isEmpty()) {
            fail(QStringLiteral("texto dado duas vezes (atributo \"value\" e conteúdo)"), line);
        }
        // Returned untrimmed, so blanks that matter can be given this way. An attribute that is
        // present but empty also wins over the fallback: a <pageNumber> with value="" does not get
        // the default text.
        return attrs.value(QLatin1String("value")).toString();
    }
    return joined.isEmpty() ? fallback : joined;
}

Element Loader::readText(bool pageNumber) {
    QStringList allowed = boxAttributeNames() + fontAttributeNames();
    allowed << QStringLiteral("align") << QStringLiteral("valign") << QStringLiteral("wrap")
            << QStringLiteral("stretch") << QStringLiteral("value") << QStringLiteral("shrinkToFit")
            << QStringLiteral("minSize") << QStringLiteral("keepLastLine")
            << QStringLiteral("lineSpacing") << QStringLiteral("tidy");
    const auto attrs = attributes(allowed);
    Element element;
    element.line = xml_.lineNumber();
    element.box = box(attrs);
    element.hideWhenEmpty = boolean(attrs, QStringLiteral("hideWhenEmpty"), false);
    TextElement text;
    text.font = font(attrs, FontSpec{});
    text.hAlign = hAlign(attrs, HAlign::Left);
    text.vAlign = vAlign(attrs, VAlign::Top);
    text.wordWrap = boolean(attrs, QStringLiteral("wrap"), true);
    text.stretch = boolean(attrs, QStringLiteral("stretch"), false);
    text.shrinkToFit = boolean(attrs, QStringLiteral("shrinkToFit"), false);
    // The lower limit never exceeds the font's own size: with a 5 point font and no "minSize", the
    // default 6 is cut to 5. The font must therefore be read first.
    text.minSize =
        std::min(number(attrs, QStringLiteral("minSize"), 6.0, 1.0, 1000.0), text.font.size);
    text.keepLastLine = boolean(attrs, QStringLiteral("keepLastLine"), false);
    text.lineSpacing = number(attrs, QStringLiteral("lineSpacing"), 0.0);
    text.tidy = boolean(attrs, QStringLiteral("tidy"), false);
    // The two contradict each other: one fits the font to a fixed box, the other fits the box to
    // the text.
    if (text.shrinkToFit && text.stretch) {
        fail(QStringLiteral("\"shrinkToFit\" e \"stretch\" não podem ser usados juntos"),
             element.line);
    }
    const QString source =
        content(attrs, pageNumber ? QStringLiteral("Página $V{PAGE} de $V{PAGES}") : QString());
    // expression() would not do here: content() has moved the reader to the end tag, so the error
    // must carry the line saved at the start. For the same reason no skipCurrentElement() follows.
    try {
        text.text = Expression::parse(source);
    } catch (const ErroRelatorio& e) {
        fail(e.mensagem(), element.line);
    }
    element.data = std::move(text);
    return element;
}

Element Loader::readImage() {
    QStringList allowed = boxAttributeNames();
    allowed << QStringLiteral("field") << QStringLiteral("file") << QStringLiteral("keepAspect")
            << QStringLiteral("align") << QStringLiteral("valign");
    const auto attrs = attributes(allowed);
    Element element;
    element.line = xml_.lineNumber();
    element.box = box(attrs);
    element.hideWhenEmpty = boolean(attrs, QStringLiteral("hideWhenEmpty"), false);
    ImageElement image;
    const bool hasField = attrs.hasAttribute(QLatin1String("field"));
    // Equal means both or neither was given; exactly one source is required.
    if (hasField == attrs.hasAttribute(QLatin1String("file"))) {
        fail(QStringLiteral("<image> precisa de \"field\" ou de \"file\" (um só)"));
    }
    if (hasField) {
        const QString field = attrs.value(QLatin1String("field")).toString().trimmed();
        // Splits at the first dot: "dados.foto" gives connection "dados" and field "foto", while
        // plain "foto" leaves the connection empty, meaning the band's dataset. ".foto" and
        // "dados." are refused.
        const qsizetype dot = field.indexOf(u'.');
        image.connection = dot < 0 ? QString() : field.left(dot).trimmed();
        image.field = dot < 0 ? field : field.mid(dot + 1).trimmed();
        if (image.field.isEmpty() || (dot >= 0 && image.connection.isEmpty())) {
            badValue(QStringLiteral("field"), field);
        }
    } else {
        // image.field stays empty in this branch, which is what marks the picture as coming from a
        // file.
        image.file = expression(attrs.value(QLatin1String("file")).toString());
    }
    image.keepAspect = boolean(attrs, QStringLiteral("keepAspect"), true);
    image.hAlign = hAlign(attrs, HAlign::Center);
    image.vAlign = vAlign(attrs, VAlign::Middle);
    element.data = std::move(image);
    xml_.skipCurrentElement();
    return element;
}

Element Loader::readBarcode() {
    QStringList allowed = boxAttributeNames() + fontAttributeNames();
    allowed << QStringLiteral("type") << QStringLiteral("value") << QStringLiteral("showText");
    const auto attrs = attributes(allowed);
    Element element;
    element.line = xml_.lineNumber();
    element.box = box(attrs);
    element.hideWhenEmpty = boolean(attrs, QStringLiteral("hideWhenEmpty"), false);
    BarcodeElement barcode;
    const QString type = attrs.value(QLatin1String("type")).toString().trimmed().toLower();
    // A missing type and "auto" mean the same. Other names must match exactly, apart from case and
    // outer blanks.
    if (type.isEmpty() || type == u"auto") {
        barcode.type = BarcodeType::Auto;
    } else if (type == u"ean13") {
        barcode.type = BarcodeType::Ean13;
    } else if (type == u"ean8") {
        barcode.type = BarcodeType::Ean8;
    } else if (type == u"upca") {
        barcode.type = BarcodeType::UpcA;
    } else if (type == u"code128") {
        barcode.type = BarcodeType::Code128;
    } else {
        badValue(QStringLiteral("type"), type);
    }
    barcode.value = expression(required(attrs, QStringLiteral("value")));
    barcode.showText = boolean(attrs, QStringLiteral("showText"), true);
    FontSpec small;
    small.size = 8.0;
    barcode.font = font(attrs, small);
    element.data = std::move(barcode);
    xml_.skipCurrentElement();
    return element;
}

Element Loader::readLine() {
    // A line has end points instead of a box, so it lists its own attributes; "width" is the
    // thickness of the stroke here.
    const auto attrs = attributes({QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
                                   QStringLiteral("y2"), QStringLiteral("width"),
                                   QStringLiteral("color"), QStringLiteral("printWhen")});
    Element element;
    element.line = xml_.lineNumber();
    LineElement line;
    line.from = QPointF(requiredNumber(attrs, QStringLiteral("x1")),
                        requiredNumber(attrs, QStringLiteral("y1")));
    line.to = QPointF(requiredNumber(attrs, QStringLiteral("x2")),
                      requiredNumber(attrs, QStringLiteral("y2")));
    line.width = number(attrs, QStringLiteral("width"), line.width, 0.0, 100.0);
    line.color = color(attrs, QStringLiteral("color"), line.color);
    // Lets the geometry checks treat a line like any other element. A line from (50,10) to (20,10)
    // would give a width of -30; normalized, the box starts at x 20 with width 30 and height 0.
    // The end points keep their direction.
    element.box = QRectF(line.from, line.to).normalized();
    element.data = line;
    xml_.skipCurrentElement();
    return element;
}

Element Loader::readRect() {
    QStringList allowed = boxAttributeNames();
    // A rectangle has no content that could be empty, so the attribute is refused instead of
    // ignored.
    allowed.removeAll(QStringLiteral("hideWhenEmpty"));
    allowed << QStringLiteral("border") << QStringLiteral("borderColor") << QStringLiteral("fill")
            << QStringLiteral("stretch");
    const auto attrs = attributes(allowed);
    Element element;
    element.line = xml_.lineNumber();
    element.box = box(attrs);
    RectElement rect;
    rect.borderWidth = number(attrs, QStringLiteral("border"), rect.borderWidth, 0.0, 100.0);
    rect.borderColor = color(attrs, QStringLiteral("borderColor"), rect.borderColor);
    rect.fill = color(attrs, QStringLiteral("fill"), QColor());
    rect.stretch = boolean(attrs, QStringLiteral("stretch"), false);
    element.data = rect;
    xml_.skipCurrentElement();
    return element;
}

}  // namespace

Template parseTemplate(const QByteArray& xml, const QString& fileName) {
    return Loader(xml, fileName).run();
}

Template loadTemplate(const QString& path) {
    QFile file(path);
    // Tested apart from open(), so that a missing file or a folder is reported as not found and
    // not as unreadable.
    if (!QFileInfo(path).isFile()) {
        throw ErroModelo(path, 0, QStringLiteral("arquivo de modelo não encontrado"));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw ErroModelo(path, 0,
                         QStringLiteral("arquivo de modelo ilegível: %1").arg(file.errorString()));
    }
    constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
    // Checked before readAll(), so a file over 16 MiB is not loaded into memory. A file of exactly
    // that size is accepted.
    if (file.size() > kMaxTemplateBytes) {
        throw ErroModelo(path, 0, QStringLiteral("arquivo de modelo grande demais"));
    }
    return parseTemplate(file.readAll(), path);
}

QString templatePath(const QString& ravPath) {
    QString path = ravPath;
    // Comes first, so that the prefix test and the search for the last separator have only "/" to
    // deal with.
    path.replace(u'\\', u'/');
    if (path.startsWith(QStringLiteral("./"))) {
        path.remove(0, 2);
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot counts as the start of an extension only after the last slash: "dados.v1/nota" keeps
    // its folder and becomes "dados.v1/nota.xml". With no dot at all nothing is cut.
    if (dot > slash) {
        path.truncate(dot);
    }
    return path + QStringLiteral(".xml");
}

}  // namespace engine
