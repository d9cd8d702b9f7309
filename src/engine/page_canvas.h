// What the page painter draws on: a back end's surface for one page, in dots
// of the page model with the origin at the page's top left. QPainterCanvas
// serves any QPainter (printer, preview); PdfCanvas writes PDF page content
// directly. Owned by the back end that paints; its thread.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "engine/page_model.h"

namespace engine {

class PageCanvas {
  public:
    virtual ~PageCanvas() = default;

    // One line of text in the document's text style styleIndex, its baseline
    // starting at origin.
    virtual void drawText(int styleIndex, const QPointF& origin, const QString& text) = 0;
    // Advance of text in that style, as drawText would place it.
    virtual double textWidth(int styleIndex, const QString& text) = 0;
    // Picture imageIndex of the document, scaled into rect.
    virtual void drawImage(int imageIndex, const QRectF& rect) = 0;
    virtual void fillRect(const QRectF& rect, const QColor& color) = 0;
    virtual void drawLine(const ShapeStyle& shape, const QPointF& from, const QPointF& to) = 0;
    virtual void drawRect(const ShapeStyle& shape, const QRectF& rect) = 0;
    // A line of page variables (item) holding the page count while the count
    // is not known yet (text: the page number already replaced). Only a
    // canvas that writes pages as they are filled can do this: it draws the
    // line once the count is known. The default throws std::logic_error.
    virtual void drawPageCountLater(const PageItem& item, const QString& text);
};

}  // namespace engine
