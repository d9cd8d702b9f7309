// The fill: template + published datasets + parameters -> page model. Lays
// out the bands (title, page header, column header, one detail per record of
// the main dataset, summary, page footer), stretches bands whose texts wrap,
// fills detail columns across, then rows, then pages. Uses the same font
// metrics as the page painter. Main thread (fonts).
#pragma once

#include <functional>

#include "engine/connections.h"
#include "engine/page_model.h"
#include "engine/parameters.h"
#include "engine/template_model.h"

namespace engine {

// Told the number of each page as it is started (for status windows).
using PageProgress = std::function<void(int pageNumber)>;

// Where the fill of a page begins. The fill carries nothing else from one
// page to the next, so with it the page can be filled again on its own.
struct PageStart {
    int record = 0;      // record placed first on the page (the record count: none, the summary)
    int lastPlaced = 0;  // record placed last before the page begins
    int flowPage = 0;    // the page continues a band taller than a page that began on
                         // page flowPage (0: it does not)
};

// Receives each page as soon as it is filled, so that a long document never
// has to be held whole (the PDF writer writes it and forgets it). Page
// variables stay marks (page_model.h): the page count is known only at the
// end. Pictures, bar codes and styles the page refers to are in document.
class PageSink {
  public:
    virtual ~PageSink() = default;
    // Told where page pageNumber begins, before it is filled.
    virtual void pageStarted(int /*pageNumber*/, const PageStart& /*start*/) {}
    // page may be emptied or moved from; pageNumber counts from 1. A sink
    // that keeps what it has written (the PDF writer) may replace pictures
    // of document by null images: later pages only refer to them again.
    virtual void pageFilled(Document& document, Page& page, int pageNumber) = 0;
    // Whether the pages handed over stay in use afterwards. When they do
    // not, the bar codes of a page are dropped from document once it has
    // been handed over, so a long run does not hold them all.
    virtual bool keepsPages() const { return false; }
};

// Keeps every page handed over in document.pages.
class KeepPages final : public PageSink {
  public:
    explicit KeepPages(Document& document) : document_(document) {}
    void pageFilled(Document& document, Page& page, int pageNumber) override;
    bool keepsPages() const override { return true; }

  private:
    Document& document_;
};

// Fills into sink; document receives the styles, pictures and bar codes
// (not the pages). Returns the number of pages. Throws ErroModelo (file and
// line) for a connection or field the datasets do not have; everything else
// renders what it can.
int fill(const Template& report, const Connections& connections, const Parameters& parameters,
         Document& document, PageSink& sink, const PageProgress& progress = {});

// Fills pages firstPage..lastPage (numbers from 1) again into sink, from
// start, where an earlier fill of the same template, datasets and
// parameters said firstPage begins (PageSink::pageStarted). Returns the
// number of the last page filled. Throws like fill().
int refill(const Template& report, const Connections& connections, const Parameters& parameters,
           Document& document, PageSink& sink, int firstPage, const PageStart& start, int lastPage);

// The whole document with every page kept (printer, preview).
Document fill(const Template& report, const Connections& connections, const Parameters& parameters,
              const PageProgress& progress = {});

}  // namespace engine
