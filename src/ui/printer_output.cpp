/*
 * Sends page-model pages to a QPrinter, either from a finished document or from a report refilled
 * page by page. The printer is first pointed at a queue and given the page size, and the caller
 * may then let a dialog change its page range. Both print functions turn that range into 1-based
 * limits and feed each page through a PagePrinter, whose painter holds the job open from the first
 * sheet until finish(). Failures leave as ErroRelatorio with a message for the user.
 */
#include "ui/printer_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "engine/erro_relatorio.h"
#include "engine/page_painter.h"
#include "engine/qpainter_canvas.h"
#include "engine/units.h"

namespace ui {

using namespace engine;  // the page model, painter and units this back end draws with

namespace {

// Turns the null queue findQueue reports into an exception, so callers here only receive an
// existing queue. The message depends on whether a name was given or the default was wanted.
QPrinterInfo chosenQueue(const QString& printerName) {
    const QPrinterInfo queue = findQueue(printerName);
    if (queue.isNull()) {
        throw ErroRelatorio(
            printerName.isEmpty()
                ? QStringLiteral("Nenhuma impressora padrão está disponível.")
                : QStringLiteral("A impressora \"%1\" não está disponível.").arg(printerName));
    }
    return queue;
}

// The 1-based inclusive range of pages to print.
std::pair<int, int> pagesToPrint(const QPrinter& printer, int pageCount) {
    // A start of 0 means no range was set. Otherwise the range is clipped to the pages there are:
    // 3 to 20 of 10 pages gives 3 to 10. A start past the end, such as 12 of 10, leaves first
    // above last, and printDocument's loop then prints nothing.
    if (printer.fromPage() <= 0) {
        return {1, pageCount};
    }
    return {qMax(1, printer.fromPage()), qMin(pageCount, printer.toPage())};
}

}  // namespace

QPrinterInfo findQueue(const QString& printerName) {
    return printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                 : QPrinterInfo::printerInfo(printerName);
}

void selectQueue(QPrinter& printer, const QString& printerName) {
    const QPrinterInfo queue = chosenQueue(printerName);
    printer.setPrinterName(queue.printerName());
    printer.setOutputFormat(QPrinter::NativeFormat);
}

void setUpPrinter(QPrinter& printer, const Document& document, const PrinterOptions& options) {
    selectQueue(printer, options.printerName);
    printer.setDocName(options.jobTitle.isEmpty() ? document.title : options.jobTitle);
    // Full page puts the origin at the corner of the paper instead of the printable area, to agree
    // with the zero margins set below.
    printer.setFullPage(true);
    const QSizeF mm(dotsToMm(document.pageSize.width()), dotsToMm(document.pageSize.height()));
    // ExactMatch keeps a label size that is merely close to a standard paper size from being
    // replaced by it.
    const QPageSize size(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const auto orientation =
        mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setPageLayout(QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter));
}

PagePrinter::PagePrinter(QPrinter& printer) : printer_(printer) {}

// Ends a job still open when an exception skipped finish(). The printer is only borrowed, so it
// must outlive this object.
PagePrinter::~PagePrinter() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

QPainter& PagePrinter::nextSheet(int pageNumber) {
    // Beginning the painter already opens the first sheet, so newPage() is called from the second
    // one on.
    if (printed_ == 0) {
        if (!painter_.begin(&printer_)) {
            throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".")
                                    .arg(printer_.printerName()));
        }
        painter_.setRenderHint(QPainter::Antialiasing);
    } else if (!printer_.newPage()) {
        // Ending here leaves the painter inactive, so neither the destructor nor finish() ends it
        // again.
        painter_.end();
        throw ErroRelatorio(QStringLiteral("A impressora \"%1\" recusou a página %2.")
                                .arg(printer_.printerName())
                                .arg(pageNumber));
    }
    ++printed_;
    return painter_;
}

void PagePrinter::print(const Document& document, const Page& page, int pageNumber, int pageCount) {
    nextSheet(pageNumber);
    // Without the save and restore, the scale to dots would multiply from one page to the next.
    painter_.save();
    scaleToDots(painter_, printer_);
    QPainterCanvas canvas(painter_, document);
    paintPage(canvas, document, page, pageNumber, pageCount);
    painter_.restore();
}

void PagePrinter::finish() {
    if (painter_.isActive() && !painter_.end()) {
        throw ErroRelatorio(QStringLiteral("A impressão em \"%1\" não pôde ser concluída.")
                                .arg(printer_.printerName()));
    }
}

void printReport(const PagedReport& report, QPrinter& printer, const PageProgress& progress) {
    // Each page goes to the printer as soon as it is filled again.
    class ToPrinter final : public PageSink {
      public:
        ToPrinter(PagePrinter& pages, int pageCount, const PageProgress& progress)
            : pages_(pages), pageCount_(pageCount), progress_(progress) {}
        void pageFilled(Document& document, Page& page, int pageNumber) override {
            pages_.print(document, page, pageNumber, pageCount_);
            if (progress_) {
                progress_(pageNumber);
            }
        }

      private:
        PagePrinter& pages_;
        int pageCount_;
        const PageProgress& progress_;
    };
    const auto [first, last] = pagesToPrint(printer, report.pageCount());
    PagePrinter pages(printer);
    ToPrinter sink(pages, report.pageCount(), progress);
    Document document;
    // The range is 1-based and fillPages counts from 0: pages 3 to 5 are asked for as 2 to 4.
    report.fillPages(first - 1, last - 1, document, sink);
    pages.finish();
}

void printDocument(const Document& document, QPrinter& printer, const PageProgress& progress) {
    const auto [first, last] = pagesToPrint(printer, document.pageCount());
    PagePrinter pages(printer);
    for (int page = first; page <= last; ++page) {
        pages.print(document, document.pages[static_cast<size_t>(page - 1)], page,
                    document.pageCount());
        if (progress) {
            progress(page);
        }
    }
    pages.finish();
}

}  // namespace ui
