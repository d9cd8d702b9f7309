// The page model: finished pages of absolutely placed items, the result of
// the fill and the input of every back end (PDF writer, printer, preview).
// Coordinates in dots (units.h), origin at the page's top left corner.
// Compact on purpose: fonts, shapes, pictures and bar codes are stored once
// per document and items refer to them by index. Value type; built and read
// on one thread.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "engine/template_model.h"

namespace engine {

enum class ItemKind : quint8 {
    Text,      // one laid-out line: rect = its box (left, top, advance, line height)
    PageText,  // a line holding page variables, aligned inside rect when painted
    Image,     // style = index in Document::images, drawn into rect
    Barcode,   // style = index in Document::barcodes, bars scaled into rect
    Line,      // from rect.topLeft() to rect.bottomRight(); style = shape index
    Rect,      // style = shape index
};

// In PageText items these characters stand for the page number and count.
inline constexpr QChar kPageNumberMark{0xE000};
inline constexpr QChar kPageCountMark{0xE001};

struct PageItem {
    ItemKind kind = ItemKind::Text;
    int style = 0;  // index into the document table of the kind
    QRectF rect;
    QString text;  // Text and PageText only
};

struct TextStyle {
    QFont font;  // pixel size in dots, family already resolved
    QColor color;
    HAlign hAlign = HAlign::Left;  // PageText only
    double ascent = 0.0;           // dots, from the font's metrics
};

struct ShapeStyle {
    double penWidth = 0.0;  // dots; 0 = no outline
    QColor stroke;
    QColor fill;  // invalid = no fill
};

// Bars of one bar code in a unit square (x and width relative to the total
// width, y and height relative to the bar area's height).
struct BarcodeBars {
    std::vector<QRectF> bars;
};

struct Page {
    std::vector<PageItem> items;
};

struct Document {
    QString title;    // the template's name
    QSizeF pageSize;  // dots
    std::vector<Page> pages;
    std::vector<TextStyle> textStyles;
    std::vector<ShapeStyle> shapeStyles;
    std::vector<QImage> images;
    std::vector<BarcodeBars> barcodes;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace engine
