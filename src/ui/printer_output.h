// Printer back end: paints the pages of a page model on a QPrinter through
// the one page painter (a QPainterCanvas over the printer), so paper shows
// what the preview and the PDF show. Choosing the queue is a step of its own
// so the print dialog can work on the printer in between. Main thread.
#pragma once

#include <QString>

#include "reports/engine/filler.h"
#include "reports/engine/page_model.h"

class QPrinter;

namespace ui {

struct PrinterOptions {
    // Queue to print to; empty: the system's default printer.
    QString printerName;
    // Title of the print job in the queue; empty: the document's title.
    QString jobTitle;
};

// Points printer at the queue and sets the page size of document, full page,
// no margins. Throws ErroRelatorio when there is no default printer or the
// named queue does not exist (no printer installed, print service down).
void setUpPrinter(QPrinter& printer, const engine::Document& document,
                  const PrinterOptions& options);

// Prints the pages printer.fromPage()..toPage() (1-based; 0 for all) of
// document. Throws ErroRelatorio when the printer cannot start the job or a
// page cannot be added. progress is told each page as it is painted.
void printDocument(const engine::Document& document, QPrinter& printer,
                   const engine::PageProgress& progress = {});

}  // namespace ui
