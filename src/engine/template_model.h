// The template model: a report layout loaded and validated from a template
// file (page, bands, elements; sizes in millimetres relative to their band).
// Built by the template loader, read-only afterwards; shared by every run of
// a project on the main thread.
#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "engine/expression.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct FontSpec {
    QString family = QStringLiteral("Arial");  // Windows names map to metric-compatible faces
    double size = 10.0;                        // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

struct TextElement {
    Expression text;
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;  // wrap at the box width; otherwise cut at the right edge
    bool stretch = false;  // the box (and its band) grows to show every line
    // Shrink-to-fit: the font shrinks in half points until every line fits
    // the box, down to minSize; what still does not fit is cut and the cut
    // line ends in an ellipsis.
    bool shrinkToFit = false;
    double minSize = 6.0;  // points, smallest size a shrinking text takes
    // When a shrinking text must be cut, its last line break's paragraph (the
    // city of an address) is kept and the paragraphs before it are cut.
    bool keepLastLine = false;
    // mm from the top of one line to the top of the next (ruled forms); the
    // font's line height when that is more (the default, 0).
    double lineSpacing = 0.0;
    // Separators that empty parts of a joined value leave behind ("," "/"
    // " - " at either end, or next to another) are dropped, and blanks at
    // both ends: "Rua A, " prints "Rua A", "Parcela 1/" prints "Parcela 1".
    bool tidy = false;
};

struct ImageElement {
    QString connection;      // byte field source: connection ("" = the band's dataset)...
    QString field;           // ...and field; empty when the picture comes from a file
    Expression file;         // path of a picture file (used when field is empty)
    bool keepAspect = true;  // fit inside the box keeping the aspect ratio
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
};

enum class BarcodeType { Auto, Ean13, Ean8, UpcA, Code128 };

struct BarcodeElement {
    BarcodeType type = BarcodeType::Auto;
    Expression value;
    bool showText = true;  // human-readable text under the bars
    FontSpec font;         // of the human-readable text
};

struct LineElement {
    QPointF from;  // mm, relative to the band
    QPointF to;
    double width = 0.2;  // mm
    QColor color = Qt::black;
};

struct RectElement {
    double borderWidth = 0.2;  // mm; 0 = no border
    QColor borderColor = Qt::black;
    QColor fill;           // invalid = not filled
    bool stretch = false;  // grows with its band when a stretching text makes the band taller
};

struct Element {
    qint64 line = 0;             // line of the template file, for messages
    QRectF box;                  // mm, relative to the band's top left corner
    bool hideWhenEmpty = false;  // text, picture or bar code: nothing drawn when empty
    // Any element: drawn only when this expression's value is not empty (a
    // value printed only when the job sets its caption).
    std::optional<Expression> printWhen;
    std::variant<TextElement, ImageElement, BarcodeElement, LineElement, RectElement> data;
};

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };
inline constexpr int kBandKinds = 6;

struct Band {
    qint64 line = 0;
    double height = 0.0;  // mm; grows when a stretching text needs more
    QString connection;   // detail only: the connection of the main dataset
    // Page header only: printed on the first page too (false: from page 2
    // on, where the title no longer shows what it repeats).
    bool firstPage = true;
    std::vector<Element> elements;
};

struct PageSetup {
    QSizeF size{210.0, 297.0};  // mm, orientation applied
    double marginLeft = 10.0;   // mm
    double marginTop = 10.0;
    double marginRight = 10.0;
    double marginBottom = 10.0;
    int columns = 1;         // detail columns, filled across, then rows, then pages
    double columnGap = 0.0;  // mm between columns
};

struct Template {
    QString file;  // path it was loaded from, for messages
    QString name;
    PageSetup page;
    std::array<std::optional<Band>, kBandKinds> bands;

    const std::optional<Band>& band(BandKind kind) const { return bands[static_cast<int>(kind)]; }
};

}  // namespace engine
