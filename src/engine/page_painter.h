// The one page painter: draws a page of the page model on a page canvas
// (the PDF writer's own, or a QPainter's for printer and preview), so what
// the preview shows is what prints. Reads the document only; the thread of
// the canvas.
#pragma once

#include "engine/page_canvas.h"
#include "engine/page_model.h"

namespace engine {

// Paints page pageIndex (0-based) of document, which holds every page.
void paintPage(PageCanvas& canvas, const Document& document, int pageIndex);
// Paints page, number pageNumber of pageCount. With pageCount 0 (not known
// yet: the pages are being written as they are filled) a line holding the
// page count goes to canvas.drawPageCountLater.
void paintPage(PageCanvas& canvas, const Document& document, const Page& page, int pageNumber,
               int pageCount);
// One line holding page variables (ItemKind::PageText), already replaced in
// text, aligned in item's box.
void paintPageLine(PageCanvas& canvas, const Document& document, const PageItem& item,
                   const QString& text);

}  // namespace engine
