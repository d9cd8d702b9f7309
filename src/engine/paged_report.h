// A report filled once to learn its pages and where each begins, then filled
// again for the pages asked for: those the preview shows, a printed range,
// a saved PDF. No page is kept, so memory does not grow with the pages: a
// million labels cost their records, not their pages. Borrows the template,
// the connections (with their datasets) and the parameters, which must stay
// as they are while it lives. Main thread (fonts).
#pragma once

#include <QSizeF>
#include <QString>
#include <vector>

#include "engine/filler.h"
#include "engine/page_model.h"
#include "engine/pdf_writer.h"

namespace engine {

class PagedReport {
  public:
    // Runs the fill once, telling progress each page as it is started.
    // Throws ErroModelo like fill().
    PagedReport(const Template& report, const Connections& connections,
                const Parameters& parameters, const PageProgress& progress = {});

    int pageCount() const { return static_cast<int>(starts_.size()); }
    QSizeF pageSize() const { return pageSize_; }
    const QString& title() const { return title_; }

    // Fills pages first..last (0-based, inclusive, kept inside the report)
    // again into sink; document receives the styles, pictures and bar codes
    // they name.
    void fillPages(int first, int last, Document& document, PageSink& sink) const;
    // Page index (0-based) alone: a document whose only page it is.
    Document page(int index) const;
    // Every page into a PDF at path, written as it is filled (fillToPdf).
    void writePdf(const QString& path, const PdfOptions& options = {}) const;

  private:
    const Template& report_;
    const Connections& connections_;
    const Parameters& parameters_;
    std::vector<PageStart> starts_;
    QSizeF pageSize_;
    QString title_;
};

}  // namespace engine
