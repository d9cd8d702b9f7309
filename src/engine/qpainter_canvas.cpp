/*
 * Draws page model items through a QPainter, looking styles and pictures up by index in the
 * document. Text and shapes share the painter's pen, so textStyle_ records whether the pen and
 * font still belong to a text style.
 */
#include "engine/qpainter_canvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "engine/units.h"

namespace engine {

QPainterCanvas::QPainterCanvas(QPainter& painter, const Document& document)
    : painter_(painter), document_(document) {}

void QPainterCanvas::drawText(int styleIndex, const QPointF& origin, const QString& text) {
    // Runs of text in one style skip setting the font and pen again.
    if (styleIndex != textStyle_) {
        const TextStyle& style = document_.textStyles[styleIndex];
        painter_.setFont(style.font);
        painter_.setPen(style.color);
        textStyle_ = styleIndex;
    }
    painter_.drawText(origin, text);
}

double QPainterCanvas::textWidth(int styleIndex, const QString& text) {
    return QFontMetricsF(document_.textStyles[styleIndex].font).horizontalAdvance(text);
}

void QPainterCanvas::drawImage(int imageIndex, const QRectF& rect) {
    painter_.drawImage(rect, document_.images[imageIndex]);
}

void QPainterCanvas::fillRect(const QRectF& rect, const QColor& color) {
    painter_.fillRect(rect, color);
}

void QPainterCanvas::setShape(const ShapeStyle& shape) {
    // Qt draws a pen of width 0 as a one-pixel line, so no outline has to be asked for with NoPen.
    if (shape.penWidth > 0.0) {
        painter_.setPen(QPen(shape.stroke, shape.penWidth, Qt::SolidLine, Qt::FlatCap));
    } else {
        painter_.setPen(Qt::NoPen);
    }
    painter_.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
    // The pen no longer suits text; without this reset the next drawText in the same style would
    // use the shape's pen.
    textStyle_ = -1;
}

void QPainterCanvas::drawLine(const ShapeStyle& shape, const QPointF& from, const QPointF& to) {
    setShape(shape);
    painter_.drawLine(from, to);
}

void QPainterCanvas::drawRect(const ShapeStyle& shape, const QRectF& rect) {
    setShape(shape);
    painter_.drawRect(rect);
}

void scaleToDots(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / kDotsPerInch, device.logicalDpiY() / kDotsPerInch);
}

}  // namespace engine
