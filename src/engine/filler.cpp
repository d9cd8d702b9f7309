#include "engine/filler.h"

#include <limits>

#include "engine/band_renderer.h"
#include "engine/template_checks.h"
#include "engine/units.h"

namespace engine {

namespace {

// Bands that fill the page to the last hundredth of a millimetre still fit.
constexpr double kFitTolerance = mmToDots(0.01);

// Places bands on pages: headers and footer on every page, details across
// the columns, then down, then onto the next page.
class PageFlow {
  public:
    PageFlow(const Template& report, BandRenderer& renderer, Document& document, PageSink& sink,
             const PageProgress& progress)
        : report_(report),
          renderer_(renderer),
          document_(document),
          sink_(sink),
          progress_(progress) {
        const PageSetup& page = report.page;
        document_.pageSize = QSizeF(mmToDots(page.size.width()), mmToDots(page.size.height()));
        left_ = mmToDots(page.marginLeft);
        top_ = mmToDots(page.marginTop);
        areaWidth_ = document_.pageSize.width() - left_ - mmToDots(page.marginRight);
        bottom_ = document_.pageSize.height() - mmToDots(page.marginBottom);
        const auto& footer = report.band(BandKind::PageFooter);
        footerTop_ = bottom_ - (footer ? mmToDots(footer->height) : 0.0);
        columnWidth_ = mmToDots(columnWidth(page));
        columnGap_ = mmToDots(page.columnGap);
    }

    // Fills from page firstPage, which begins at from, up to lastPage or the
    // end; returns the number of the last page filled.
    int run(int records, int firstPage = 1, const PageStart& from = {},
            int lastPage = std::numeric_limits<int>::max()) {
        records_ = records;
        lastPage_ = lastPage;
        pageNumber_ = firstPage - 1;
        lastPlaced_ = from.lastPlaced;
        detailsDone_ = from.record >= records;
        renderer_.setRecord(detailsDone_ ? from.lastPlaced : from.record);
        startPage(firstPage == 1 || !detailsDone_);
        const auto& detail = report_.band(BandKind::Detail);
        for (int record = from.record; detail && record < records && !done_; ++record) {
            renderer_.setRecord(record);
            placeDetail(*detail);
        }
        if (done_) {
            return pageNumber_;
        }
        detailsDone_ = true;
        cursor_ = rowTop_ + rowHeight_;
        renderer_.setRecord(lastPlaced_);
        if (const auto& summary = report_.band(BandKind::Summary)) {
            const BandImage* image = &renderer_.render(*summary, BandKind::Summary);
            if (!fits(image->height) && summaryMayMove()) {
                finishPage();
                if (done_) {
                    return pageNumber_;
                }
                startPage(false);  // no column header above a summary without rows
                cursor_ = detailTop_;
                // The page handed over may have taken the band's bar codes.
                image = &renderer_.render(*summary, BandKind::Summary);
            }
            if (fits(image->height)) {
                place(*image, left_, cursor_, footerTop_);
            } else {
                placeFlowing(*image, left_, cursor_);
                if (done_) {
                    return pageNumber_;
                }
            }
        }
        finishPage();
        return pageNumber_;
    }

  private:
    bool pageHasContent() const { return rowTop_ > detailTop_ || column_ > 0; }
    bool fits(double height) const { return cursor_ + height <= footerTop_ + kFitTolerance; }
    // A summary that does not fit starts a new page when something stands
    // before it: details, or the title on the first page.
    bool summaryMayMove() const {
        return pageHasContent() || (pageNumber_ == 1 && report_.band(BandKind::Title).has_value());
    }

    // A page with its headers; the column header only when details follow.
    void startPage(bool columnHeaderFollows = true) {
        ++pageNumber_;
        sink_.pageStarted(pageNumber_, PageStart{detailsDone_ ? records_ : renderer_.record(),
                                                 lastPlaced_, flowPage_});
        page_.items.clear();
        page_.items.reserve(previousItems_);
        if (progress_) {
            progress_(pageNumber_);
        }
        double y = top_;
        if (pageNumber_ == 1) {
            if (const auto& title = report_.band(BandKind::Title)) {
                y = placeFull(*title, BandKind::Title, y);
            }
        }
        const auto& header = report_.band(BandKind::PageHeader);
        if (header && (pageNumber_ > 1 || header->firstPage)) {
            y = placeFull(*header, BandKind::PageHeader, y);
        }
        const auto& columnHeader = report_.band(BandKind::ColumnHeader);
        if (columnHeader && columnHeaderFollows) {
            double height = 0.0;
            for (int c = 0; c < report_.page.columns; ++c) {
                const BandImage& image = renderer_.render(*columnHeader, BandKind::ColumnHeader);
                place(image, columnX(c), y, footerTop_);
                height = std::max(height, image.height);
            }
            y += height;
        }
        detailTop_ = y;
        rowTop_ = y;
        rowHeight_ = 0.0;
        column_ = 0;
    }

    void finishPage() {
        if (const auto& footer = report_.band(BandKind::PageFooter)) {
            // The footer shows the record printed last on its page.
            const int next = renderer_.record();
            renderer_.setRecord(lastPlaced_);
            place(renderer_.render(*footer, BandKind::PageFooter), left_, footerTop_, bottom_);
            renderer_.setRecord(next);
        }
        previousItems_ = page_.items.size();
        sink_.pageFilled(document_, page_, pageNumber_);
        // A band flowing over pages still refers to its bar codes.
        if (!sink_.keepsPages() && flowPage_ == 0) {
            renderer_.forgetBarcodes();
        }
        done_ = pageNumber_ >= lastPage_;
    }

    // Places a band taller than the room left on a fresh page: what does
    // not fit continues at the top of the next pages, a text line whole, a
    // frame in parts. Only what a page cannot hold even alone is cut.
    void placeFlowing(const BandImage& image, double x, double y) {
        flowPage_ = pageNumber_;
        std::vector<PageItem> items = image.items;
        for (PageItem& item : items) {
            item.rect.translate(x, y);
        }
        for (;;) {
            // the page ends above the first line that does not fit
            double cut = footerTop_;
            for (const PageItem& item : items) {
                if (!splits(item) && bottomOf(item) > footerTop_ + 0.5) {
                    cut = std::min(cut, std::min(item.rect.top(), item.rect.bottom()));
                }
            }
            if (cut <= detailTop_ + 0.5) {  // nothing more fits on a page: cut it
                placeItems(items, footerTop_);
                break;
            }
            std::vector<PageItem> rest;
            for (PageItem& item : items) {
                if (bottomOf(item) <= cut + 0.5) {
                    page_.items.push_back(item);
                    continue;
                }
                if (splits(item) && item.rect.top() < cut) {
                    PageItem head = item;
                    head.rect.setBottom(cut);
                    page_.items.push_back(head);
                    item.rect.setTop(cut);
                }
                rest.push_back(item);
            }
            if (rest.empty()) {
                break;
            }
            finishPage();
            if (done_) {
                break;
            }
            startPage(false);
            for (PageItem& item : rest) {
                item.rect.translate(0.0, detailTop_ - cut);
            }
            items = std::move(rest);
        }
        flowPage_ = 0;
    }
    static bool splits(const PageItem& item) { return item.kind == ItemKind::Rect; }
    static double bottomOf(const PageItem& item) {
        return std::max(item.rect.top(), item.rect.bottom());
    }
    void placeItems(const std::vector<PageItem>& items, double limit) {
        BandImage image;
        image.items = items;
        place(image, 0.0, 0.0, limit);
    }

    double placeFull(const Band& band, BandKind kind, double y) {
        const BandImage& image = renderer_.render(band, kind);
        place(image, left_, y, footerTop_);
        return std::min(y + image.height, footerTop_);
    }

    double columnX(int column) const { return left_ + column * (columnWidth_ + columnGap_); }

    void placeDetail(const Band& detail) {
        const BandImage* image = &renderer_.render(detail, BandKind::Detail);
        if (column_ >= report_.page.columns) {
            rowTop_ += rowHeight_;
            rowHeight_ = 0.0;
            column_ = 0;
        }
        if (rowTop_ + image->height > footerTop_ + kFitTolerance && pageHasContent()) {
            finishPage();
            if (done_) {
                return;
            }
            startPage();
            // The page handed over may have taken the band's bar codes.
            image = &renderer_.render(detail, BandKind::Detail);
        }
        place(*image, columnX(column_), rowTop_, footerTop_);
        rowHeight_ = std::max(rowHeight_, std::min(image->height, footerTop_ - rowTop_));
        ++column_;
        lastPlaced_ = renderer_.record();
    }

    // Copies the band's items onto the current page at (x, y); what lies
    // below limit is cut.
    void place(const BandImage& image, double x, double y, double limit) {
        std::vector<PageItem>& items = page_.items;
        for (const PageItem& item : image.items) {
            QRectF rect = item.rect.translated(x, y);
            if (item.kind == ItemKind::Line) {
                if (std::max(rect.top(), rect.bottom()) > limit + 0.5) {
                    continue;
                }
            } else if (item.kind == ItemKind::Rect) {
                if (rect.top() >= limit) {
                    continue;
                }
                rect.setBottom(std::min(rect.bottom(), limit));
            } else if (rect.bottom() > limit + 0.5) {
                continue;
            }
            items.push_back(item);
            items.back().rect = rect;
        }
    }

    const Template& report_;
    BandRenderer& renderer_;
    Document& document_;
    PageSink& sink_;
    const PageProgress& progress_;
    Page page_;  // the page being filled
    int pageNumber_ = 0;
    size_t previousItems_ = 0;
    double left_ = 0.0;
    double top_ = 0.0;
    double areaWidth_ = 0.0;
    double bottom_ = 0.0;
    double footerTop_ = 0.0;
    double columnWidth_ = 0.0;
    double columnGap_ = 0.0;
    double detailTop_ = 0.0;
    double rowTop_ = 0.0;
    double rowHeight_ = 0.0;
    double cursor_ = 0.0;
    int column_ = 0;
    int lastPlaced_ = 0;
    int records_ = 0;
    int lastPage_ = std::numeric_limits<int>::max();
    bool detailsDone_ = false;  // every record placed: what follows is the summary
    bool done_ = false;         // lastPage_ handed over: stop
    int flowPage_ = 0;          // page on which the band flowing over pages began; 0: none
};

}  // namespace

void KeepPages::pageFilled(Document&, Page& page, int) {
    document_.pages.push_back(std::move(page));
    page = Page();
}

int fill(const Template& report, const Connections& connections, const Parameters& parameters,
         Document& document, PageSink& sink, const PageProgress& progress) {
    document.title = report.name;
    BandRenderer renderer(report, connections, parameters, document);
    return PageFlow(report, renderer, document, sink, progress).run(renderer.recordCount());
}

int refill(const Template& report, const Connections& connections, const Parameters& parameters,
           Document& document, PageSink& sink, int firstPage, const PageStart& start,
           int lastPage) {
    document.title = report.name;
    BandRenderer renderer(report, connections, parameters, document);
    const PageProgress noProgress;
    return PageFlow(report, renderer, document, sink, noProgress)
        .run(renderer.recordCount(), firstPage, start, lastPage);
}

Document fill(const Template& report, const Connections& connections, const Parameters& parameters,
              const PageProgress& progress) {
    Document document;
    KeepPages keep(document);
    fill(report, connections, parameters, document, keep, progress);
    return document;
}

}  // namespace engine
