/*
 * Fills a report once to record where each page starts, then fills again from a recorded start
 * whenever pages are wanted. The sinks decide what happens to a filled page: PageStarts drops it,
 * FromPage drops those before the first one wanted. Indexes in the public methods count from 0,
 * while page numbers given to sinks and refill count from 1.
 */
#include "engine/paged_report.h"

#include <algorithm>

namespace engine {

namespace {

// Notes where each page begins and lets the page go.
class PageStarts final : public PageSink {
  public:
    explicit PageStarts(std::vector<PageStart>& starts) : starts_(starts) {}
    // Entry n - 1 must belong to page n, since fillPages looks starts up by position.
    void pageStarted(int, const PageStart& start) override { starts_.push_back(start); }
    void pageFilled(Document&, Page& page, int) override { page.items.clear(); }

  private:
    std::vector<PageStart>& starts_;
};

// Lets pages before first go, hands the others to sink: a page that
// continues a band flowing over pages is filled from the band's first page.
class FromPage final : public PageSink {
  public:
    // Here first is a page number counting from 1, unlike the index given to fillPages.
    FromPage(int first, PageSink& sink) : first_(first), sink_(sink) {}
    void pageStarted(int pageNumber, const PageStart& start) override {
        if (pageNumber >= first_) {
            sink_.pageStarted(pageNumber, start);
        }
    }
    void pageFilled(Document& document, Page& page, int pageNumber) override {
        if (pageNumber >= first_) {
            sink_.pageFilled(document, page, pageNumber);
        } else {
            page.items.clear();
        }
    }
    bool keepsPages() const override { return sink_.keepsPages(); }

  private:
    int first_;
    PageSink& sink_;
};

}  // namespace

PagedReport::PagedReport(const Template& report, const Connections& connections,
                         const Parameters& parameters, const PageProgress& progress)
    : report_(report), connections_(connections), parameters_(parameters) {
    // Only the page size and title are taken from this document; the rest goes when the
    // constructor ends.
    Document document;
    PageStarts starts(starts_);
    fill(report_, connections_, parameters_, document, starts, progress);
    starts_.shrink_to_fit();
    pageSize_ = document.pageSize;
    title_ = document.title;
}

void PagedReport::fillPages(int first, int last, Document& document, PageSink& sink) const {
    // In a report of 10 pages, -2 to 99 becomes 0 to 9. With no pages last becomes -1, so the test
    // below also covers the empty report.
    first = std::max(first, 0);
    last = std::min(last, pageCount() - 1);
    if (first > last) {
        return;
    }
    const PageStart& start = starts_[static_cast<size_t>(first)];
    // A page that continues a flowing band cannot be started by itself. If index 6 (page 7) has
    // flowPage 5, the fill restarts at page 5 with starts_[4], and FromPage drops pages 5 and 6.
    if (start.flowPage > 0) {
        FromPage fromFirst(first + 1, sink);
        refill(report_, connections_, parameters_, document, fromFirst, start.flowPage,
               starts_[static_cast<size_t>(start.flowPage - 1)], last + 1);
        return;
    }
    refill(report_, connections_, parameters_, document, sink, first + 1, start, last + 1);
}

// An index outside the report gives a document without pages.
Document PagedReport::page(int index) const {
    Document document;
    KeepPages keep(document);
    fillPages(index, index, document, keep);
    return document;
}

void PagedReport::writePdf(const QString& path, const PdfOptions& options) const {
    fillToPdf(report_, connections_, parameters_, path, options);
}

}  // namespace engine
