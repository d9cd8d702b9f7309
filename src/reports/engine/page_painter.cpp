/*
 * Draws one page of the finished document by walking its items in order and switching on their
 * kind. The style member of an item is an index whose table depends on that kind: text styles,
 * images, bar codes or shape styles. Coordinates are in dots of the page model, so a painter for
 * another resolution has to be scaled first. Font and text pen are kept between items, which makes
 * the reset after each shape essential.
 */
#include "reports/engine/page_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "reports/engine/units.h"

namespace engine {

namespace {

void paintPageText(QPainter& painter, const Document& document, const PageItem& item,
                   int pageIndex) {
    const TextStyle& style = document.textStyles[item.style];
    QString text = item.text;
    // The marks are replaced at paint time, when the page's number and the document's total are
    // both at hand.
    text.replace(kPageNumberMark, QString::number(pageIndex + 1));
    text.replace(kPageCountMark, QString::number(document.pageCount()));
    // Measured after the replacement, because "9" and "10" differ in width and the alignment
    // depends on it.
    const double width = QFontMetricsF(style.font).horizontalAdvance(text);
    double x = item.rect.left();
    if (style.hAlign == HAlign::Center) {
        x += (item.rect.width() - width) / 2.0;
    } else if (style.hAlign == HAlign::Right) {
        x += item.rect.width() - width;
    }
    // drawText takes the baseline, not the top edge, hence the added ascent.
    painter.drawText(QPointF(x, item.rect.top() + style.ascent), text);
}

// Bars are fractions of the item's rectangle: with left 100 and width 200, a bar at 0.25 starts at
// 150.
void paintBarcode(QPainter& painter, const BarcodeBars& barcode, const QRectF& rect) {
    for (const QRectF& bar : barcode.bars) {
        painter.fillRect(
            QRectF(rect.left() + bar.left() * rect.width(), rect.top() + bar.top() * rect.height(),
                   bar.width() * rect.width(), bar.height() * rect.height()),
            Qt::black);
    }
}

void setShape(QPainter& painter, const ShapeStyle& shape) {
    // A QPen of width 0 would still draw a one-pixel line, so no outline has to be NoPen. The flat
    // cap keeps lines from reaching past their end points.
    if (shape.penWidth > 0.0) {
        painter.setPen(QPen(shape.stroke, shape.penWidth, Qt::SolidLine, Qt::FlatCap));
    } else {
        painter.setPen(Qt::NoPen);
    }
    // An invalid colour stands for no fill.
    painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
}

}  // namespace

void paintPage(QPainter& painter, const Document& document, int pageIndex) {
    // An index outside the document draws nothing.
    if (pageIndex < 0 || pageIndex >= document.pageCount()) {
        return;
    }
    int textStyle = -1;  // the text style the painter is set up for
    for (const PageItem& item : document.pages[pageIndex].items) {
        switch (item.kind) {
            case ItemKind::Text:
            case ItemKind::PageText:
                if (item.style != textStyle) {
                    const TextStyle& style = document.textStyles[item.style];
                    painter.setFont(style.font);
                    painter.setPen(style.color);
                    textStyle = item.style;
                }
                if (item.kind == ItemKind::Text) {
                    painter.drawText(
                        QPointF(item.rect.left(),
                                item.rect.top() + document.textStyles[item.style].ascent),
                        item.text);
                } else {
                    paintPageText(painter, document, item, pageIndex);
                }
                break;
            case ItemKind::Image:
                painter.drawImage(item.rect, document.images[item.style]);
                break;
            case ItemKind::Barcode:
                paintBarcode(painter, document.barcodes[item.style], item.rect);
                break;
            case ItemKind::Line:
                setShape(painter, document.shapeStyles[item.style]);
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                // setShape has replaced the pen, so the next text item must set its own again even
                // if its style is unchanged. Images and bar codes leave the pen alone and need no
                // reset.
                textStyle = -1;
                break;
            case ItemKind::Rect:
                setShape(painter, document.shapeStyles[item.style]);
                painter.drawRect(item.rect);
                textStyle = -1;
                break;
        }
    }
}

// Makes one painter unit equal one dot of the page model: a device with twice kDotsPerInch gets a
// factor of 2. Each axis has its own factor, as their resolutions may differ.
void scaleToDots(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / kDotsPerInch, device.logicalDpiY() / kDotsPerInch);
}

}  // namespace engine
