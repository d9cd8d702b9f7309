// A page canvas over any QPainter whose coordinates are dots of the page
// model (see scaleToDots): the printer, the preview and Qt's own PDF engine.
// Borrows the painter and the document; the painter's thread.
#pragma once

#include <QPainter>

#include "engine/page_canvas.h"

namespace engine {

class QPainterCanvas final : public PageCanvas {
  public:
    QPainterCanvas(QPainter& painter, const Document& document);

    void drawText(int styleIndex, const QPointF& origin, const QString& text) override;
    double textWidth(int styleIndex, const QString& text) override;
    void drawImage(int imageIndex, const QRectF& rect) override;
    void fillRect(const QRectF& rect, const QColor& color) override;
    void drawLine(const ShapeStyle& shape, const QPointF& from, const QPointF& to) override;
    void drawRect(const ShapeStyle& shape, const QRectF& rect) override;

  private:
    void setShape(const ShapeStyle& shape);

    QPainter& painter_;
    const Document& document_;
    int textStyle_ = -1;  // the text style the painter is set up for
};

// Scales painter so that one unit is one dot of the page model on device.
void scaleToDots(QPainter& painter, const QPaintDevice& device);

}  // namespace engine
