#include "ui/printer_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "reports/engine/erro_relatorio.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/qpainter_canvas.h"
#include "reports/engine/units.h"

namespace ui {

using namespace engine;  // the page model, painter and units this back end draws with

namespace {

QPrinterInfo chosenQueue(const QString& printerName) {
    if (printerName.isEmpty()) {
        const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
        if (queue.isNull()) {
            throw ErroRelatorio(QStringLiteral("Nenhuma impressora padrão está disponível."));
        }
        return queue;
    }
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printerName);
    if (queue.isNull()) {
        throw ErroRelatorio(
            QStringLiteral("A impressora \"%1\" não está disponível.").arg(printerName));
    }
    return queue;
}

// The 1-based inclusive range of pages to print.
std::pair<int, int> pagesToPrint(const QPrinter& printer, int pageCount) {
    if (printer.fromPage() <= 0) {
        return {1, pageCount};
    }
    return {qMax(1, printer.fromPage()), qMin(pageCount, printer.toPage())};
}

}  // namespace

void setUpPrinter(QPrinter& printer, const Document& document, const PrinterOptions& options) {
    const QPrinterInfo queue = chosenQueue(options.printerName);
    printer.setPrinterName(queue.printerName());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setDocName(options.jobTitle.isEmpty() ? document.title : options.jobTitle);
    printer.setFullPage(true);
    const QSizeF mm(dotsToMm(document.pageSize.width()), dotsToMm(document.pageSize.height()));
    const QPageSize size(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const auto orientation =
        mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setPageLayout(QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter));
}

void printDocument(const Document& document, QPrinter& printer, const PageProgress& progress) {
    const auto [first, last] = pagesToPrint(printer, document.pageCount());
    if (first > last) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".")
                                .arg(printer.printerName()));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) {
            painter.end();
            throw ErroRelatorio(QStringLiteral("A impressora \"%1\" recusou a página %2.")
                                    .arg(printer.printerName())
                                    .arg(page));
        }
        painter.save();
        scaleToDots(painter, printer);
        QPainterCanvas canvas(painter, document);
        paintPage(canvas, document, page - 1);
        painter.restore();
        if (progress) {
            progress(page);
        }
    }
    if (!painter.end()) {
        throw ErroRelatorio(QStringLiteral("A impressão em \"%1\" não pôde ser concluída.")
                                .arg(printer.printerName()));
    }
}

}  // namespace ui
