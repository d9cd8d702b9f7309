// The one page painter: draws a page of the page model with any QPainter
// (PDF writer now; printer and preview use the same code, so what the
// preview shows is what prints). Reads the document only; the thread of the
// painter.
#pragma once

#include <QPainter>

#include "reports/engine/page_model.h"

namespace engine {

// Paints page pageIndex (0-based) of document. The painter's coordinates
// must be dots with the origin at the page's top left (see scaleToDots).
void paintPage(QPainter& painter, const Document& document, int pageIndex);
// Scales painter so that one unit is one dot of the page model on device.
void scaleToDots(QPainter& painter, const QPaintDevice& device);

}  // namespace engine
