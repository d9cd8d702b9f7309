/*
 * Computes the geometry of a scrolling page preview from page size, page count, screen resolution
 * and zoom. Positions derive from the rounded pixel size of a page plus one gap, so drawing,
 * scrolling and hit tests agree to the pixel. Nothing is cached: after setZoom, each answer
 * reflects the new zoom.
 */
#include "reports/engine/preview_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "reports/engine/units.h"

namespace engine {

namespace {

// Must stay in ascending order, since the two step searches stop at the first match.
constexpr std::array<double, 12> kZoomSteps = {10,  25,  50,  75,  100, 125,
                                               150, 200, 250, 300, 350, 400};

}  // namespace

PreviewLayout::PreviewLayout(QSizeF pageSize, int pageCount, double screenDpi)
    : pageSize_(pageSize), pageCount_(std::max(0, pageCount)), screenDpi_(screenDpi) {}

void PreviewLayout::setZoom(double percent) {
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
}

double PreviewLayout::zoomInStep() const {
    for (const double step : kZoomSteps) {
        // The half per cent skips a step that is practically reached: from 99.7 the next one is
        // 125, not 100.
        if (step > zoom_ + 0.5) {
            return step;
        }
    }
    return kMaxZoom;
}

double PreviewLayout::zoomOutStep() const {
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
        if (*step < zoom_ - 0.5) {
            return *step;
        }
    }
    return kMinZoom;
}

double PreviewLayout::fitWidthZoom(int viewWidth) const {
    const double pageWidth = pageSize_.width() / kDotsPerInch * screenDpi_;
    if (pageWidth <= 0.0) {
        return 100.0;
    }
    // A view of 1024 pixels leaves 1000 after both gaps; a page 800 pixels wide at 100% then gives
    // 125.
    return std::clamp((viewWidth - 2 * kGap) * 100.0 / pageWidth, kMinZoom, kMaxZoom);
}

QSize PreviewLayout::pageSizePixels() const {
    const double scale = zoom_ / 100.0 * screenDpi_ / kDotsPerInch;
    // At least one pixel each way, which also keeps pitch above zero for the divisions below.
    return QSize(std::max(1, static_cast<int>(std::lround(pageSize_.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(pageSize_.height() * scale))));
}

int PreviewLayout::pitch() const {
    return pageSizePixels().height() + kGap;
}

QSize PreviewLayout::contentSize(int viewWidth) const {
    const QSize page = pageSizePixels();
    // Each page brings the gap below it, and the first kGap is the one on top: three pages of 100
    // pixels give 12 + 3 * 112 = 348.
    return QSize(std::max(viewWidth, page.width() + 2 * kGap), kGap + pageCount_ * pitch());
}

QRect PreviewLayout::pageRect(int index, int viewWidth) const {
    const QSize page = pageSizePixels();
    const int width = contentSize(viewWidth).width();
    return QRect(QPoint((width - page.width()) / 2, pageTop(index)), page);
}

int PreviewLayout::pageTop(int index) const {
    return kGap + index * pitch();
}

std::pair<int, int> PreviewLayout::visiblePages(int top, int bottom) const {
    if (pageCount_ == 0 || bottom < top) {
        return {0, -1};
    }
    // With a pitch of 112, row 130 gives 118 / 112 = 1, the second page. Rows in the gap below a
    // page still count for that page, and rows beyond either end are clamped.
    const int first = std::clamp((top - kGap) / pitch(), 0, pageCount_ - 1);
    const int last = std::clamp((bottom - kGap) / pitch(), 0, pageCount_ - 1);
    return {first, last};
}

int PreviewLayout::pageAt(int y) const {
    if (pageCount_ == 0) {
        return 0;
    }
    // Shifting by half a gap puts the border between two pages in the middle of the gap: with a
    // pitch of 112 it lies at row 118, between a page ending at 111 and one starting at 124.
    return std::clamp((y - kGap / 2) / pitch(), 0, pageCount_ - 1);
}

}  // namespace engine
