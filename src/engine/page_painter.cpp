/*
 * Walks the items of one page and turns each into calls on a PageCanvas, in their stored order, so
 * later items lie over earlier ones. Text arrives already placed and goes straight to the canvas.
 * A line with page variables is completed first and aligned afterwards, because its width depends
 * on the numbers put in. A page count of 0 sends lines that need it to drawPageCountLater instead.
 */
#include "engine/page_painter.h"

#include <stdexcept>

namespace engine {

// Reached when a page is painted with count 0 on a canvas that does not override this; passing the
// real count avoids the call.
void PageCanvas::drawPageCountLater(const PageItem&, const QString&) {
    throw std::logic_error("page count drawn on a canvas that cannot wait for it");
}

namespace {

// The page number is replaced before the count is tested, so a deferred line lacks only the count.
// On page 3 of 12, a line "number / count" becomes "3 / 12"; with count 0 it is handed over as "3
// / " followed by the count mark.
void paintPageText(PageCanvas& canvas, const Document& document, const PageItem& item,
                   int pageNumber, int pageCount) {
    QString text = item.text;
    text.replace(kPageNumberMark, QString::number(pageNumber));
    if (pageCount == 0 && text.contains(kPageCountMark)) {
        canvas.drawPageCountLater(item, text);
        return;
    }
    text.replace(kPageCountMark, QString::number(pageCount));
    paintPageLine(canvas, document, item, text);
}

// Scales the unit-square bars into rect: with rect starting at 100 and 300 wide, a bar at 0.5 of
// width 0.01 starts at 250 and is 3 wide.
void paintBarcode(PageCanvas& canvas, const BarcodeBars& barcode, const QRectF& rect) {
    for (const QRectF& bar : barcode.bars) {
        canvas.fillRect(
            QRectF(rect.left() + bar.left() * rect.width(), rect.top() + bar.top() * rect.height(),
                   bar.width() * rect.width(), bar.height() * rect.height()),
            Qt::black);
    }
}

}  // namespace

void paintPageLine(PageCanvas& canvas, const Document& document, const PageItem& item,
                   const QString& text) {
    const TextStyle& style = document.textStyles[item.style];
    double x = item.rect.left();
    // Only centred and right-aligned lines need measuring. In a box 200 wide, a text of 80 moves
    // 60 to the right when centred and 120 when right-aligned; a text wider than the box gives a
    // negative shift and sticks out on the left.
    if (style.hAlign != HAlign::Left) {
        const double width = canvas.textWidth(item.style, text);
        x += style.hAlign == HAlign::Center ? (item.rect.width() - width) / 2.0
                                            : item.rect.width() - width;
    }
    canvas.drawText(item.style, QPointF(x, item.rect.top() + style.ascent), text);
}

void paintPage(PageCanvas& canvas, const Document& document, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= document.pageCount()) {
        return;
    }
    // A valid index means at least one page, so the count passed here is never the 0 that defers
    // lines.
    paintPage(canvas, document, document.pages[pageIndex], pageIndex + 1, document.pageCount());
}

void paintPage(PageCanvas& canvas, const Document& document, const Page& page, int pageNumber,
               int pageCount) {
    for (const PageItem& item : page.items) {
        // The meaning of item.style depends on the kind, and it is used unchecked as an index, so
        // it must be valid in that kind's table.
        switch (item.kind) {
            case ItemKind::Text:
                canvas.drawText(item.style,
                                QPointF(item.rect.left(),
                                        item.rect.top() + document.textStyles[item.style].ascent),
                                item.text);
                break;
            case ItemKind::PageText:
                paintPageText(canvas, document, item, pageNumber, pageCount);
                break;
            case ItemKind::Image:
                // The canvas gets the index, not the picture, so it can recognise one it has used
                // before.
                canvas.drawImage(item.style, item.rect);
                break;
            case ItemKind::Barcode:
                paintBarcode(canvas, document.barcodes[item.style], item.rect);
                break;
            case ItemKind::Line:
                canvas.drawLine(document.shapeStyles[item.style], item.rect.topLeft(),
                                item.rect.bottomRight());
                break;
            case ItemKind::Rect:
                canvas.drawRect(document.shapeStyles[item.style], item.rect);
                break;
        }
    }
}

}  // namespace engine
