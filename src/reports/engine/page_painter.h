// The one page painter: draws a page of the page model on a page canvas
// (the PDF writer's own, or a QPainter's for printer and preview), so what
// the preview shows is what prints. Reads the document only; the thread of
// the canvas.
#pragma once

#include "reports/engine/page_canvas.h"
#include "reports/engine/page_model.h"

namespace engine {

// Paints page pageIndex (0-based) of document on canvas.
void paintPage(PageCanvas& canvas, const Document& document, int pageIndex);

}  // namespace engine
