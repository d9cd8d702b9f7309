// Printer back end: paints the pages of a page model on a QPrinter through
// the one page painter (a QPainterCanvas over the printer), so paper shows
// what the preview and the PDF show. Choosing the queue is a step of its own
// so the print dialog can work on the printer in between. Main thread.
#pragma once

#include <QPainter>
#include <QPrinterInfo>
#include <QString>

#include "engine/filler.h"
#include "engine/page_model.h"
#include "engine/paged_report.h"

class QPrinter;

namespace ui {

struct PrinterOptions {
    // Queue to print to; empty: the system's default printer.
    QString printerName;
    // Title of the print job in the queue; empty: the document's title.
    QString jobTitle;
};

// Points printer at the queue and sets the page size of document (its title
// and page size are all that is read), full page, no margins. Throws ErroRelatorio when there is no
// default printer or the named queue does not exist (no printer installed, print service down).
void setUpPrinter(QPrinter& printer, const engine::Document& document,
                  const PrinterOptions& options);

// The queue printerName names, or the system's default printer when it is
// empty; a null QPrinterInfo when there is no such queue.
QPrinterInfo findQueue(const QString& printerName);

// Points printer at the queue printerName (empty: the system's default
// printer), native output. Throws ErroRelatorio like setUpPrinter.
void selectQueue(QPrinter& printer, const QString& printerName);

// Prints pages one at a time as they are laid out, so a long report is never
// held whole. The job starts with the first page and is complete after
// finish(); a job never given a page prints nothing. Throws ErroRelatorio
// when the printer cannot start the job or refuses a page.
class PagePrinter {
  public:
    explicit PagePrinter(QPrinter& printer);
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    void print(const engine::Document& document, const engine::Page& page, int pageNumber,
               int pageCount);
    // Starts the job or a new sheet for page pageNumber and hands over the
    // painter, in device pixels from the printable origin, for other
    // drawings (a picture of a page).
    QPainter& nextSheet(int pageNumber);
    void finish();

  private:
    QPrinter& printer_;
    QPainter painter_;
    int printed_ = 0;
};

// Prints the pages printer.fromPage()..toPage() (1-based; 0 for all) of
// report, filled again one at a time. Throws like printDocument.
void printReport(const engine::PagedReport& report, QPrinter& printer,
                 const engine::PageProgress& progress = {});

// Prints the pages printer.fromPage()..toPage() (1-based; 0 for all) of
// document. Throws ErroRelatorio when the printer cannot start the job or a
// page cannot be added. progress is told each page as it is painted.
void printDocument(const engine::Document& document, QPrinter& printer,
                   const engine::PageProgress& progress = {});

}  // namespace ui
