/*
 * Turns a page size in dots, a page count and a zoom into pixel positions and back. Nothing
 * derived is stored: each query works from the current zoom, so positions fetched before setZoom
 * are stale after it. The page size is rounded to whole pixels first and page tops are multiples
 * of that, so the gaps stay equal.
 */
#include "engine/preview_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/units.h"

namespace engine {

namespace {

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
        // The half point skips a step too close to notice: from a fitted 99.7 the next step is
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
    // With a gap of 12, a view of 1024 pixels and a page 800 pixels wide at 100 % give 1000 * 100
    // / 800 = 125.
    return std::clamp((viewWidth - 2 * kGap) * 100.0 / pageWidth, kMinZoom, kMaxZoom);
}

QSize PreviewLayout::pageSizePixels() const {
    const double scale = zoom_ / 100.0 * screenDpi_ / kDotsPerInch;
    return QSize(std::max(1, static_cast<int>(std::lround(pageSize_.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(pageSize_.height() * scale))));
}

qint64 PreviewLayout::pitch() const {
    return pageSizePixels().height() + kGap;
}

qint64 PreviewLayout::contentHeight() const {
    return kGap + pageCount_ * pitch();
}

int PreviewLayout::contentWidth(int viewWidth) const {
    return std::max(viewWidth, pageSizePixels().width() + 2 * kGap);
}

int PreviewLayout::pageLeft(int viewWidth) const {
    return (contentWidth(viewWidth) - pageSizePixels().width()) / 2;
}

qint64 PreviewLayout::pageTop(int index) const {
    return kGap + index * pitch();
}

std::pair<int, int> PreviewLayout::visiblePages(qint64 top, qint64 bottom) const {
    if (pageCount_ == 0 || bottom < top) {
        return {0, -1};
    }
    const auto slot = [this](qint64 y) {
        // A gap counts with the page above it: for pages 1000 pixels high, row 1023 gives page 0
        // and row 1024 page 1.
        return static_cast<int>(std::clamp<qint64>((y - kGap) / pitch(), 0, pageCount_ - 1));
    };
    return {slot(top), slot(bottom)};
}

int PreviewLayout::pageAt(qint64 y) const {
    if (pageCount_ == 0) {
        return 0;
    }
    // Half the gap goes to each neighbour: in the same example page 1 begins at row 1018.
    return static_cast<int>(std::clamp<qint64>((y - kGap / 2) / pitch(), 0, pageCount_ - 1));
}

}  // namespace engine
