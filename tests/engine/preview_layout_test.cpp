// Where the preview puts its pages: which pages a strip of the view shows
// (only those are painted), the current page, the zoom steps and fit width.
#include <gtest/gtest.h>

#include <climits>

#include "engine/preview_layout.h"
#include "engine/units.h"

namespace {

using engine::PreviewLayout;

// An A4 page at 96 dpi and 100 %: about 794 x 1123 pixels.
PreviewLayout a4(int pages) {
    // Worked through: 210 / 25.4 x 96 = 793.7 and 297 / 25.4 x 96 = 1122.5, which round to the 794
    // x 1123 checked below.
    return PreviewLayout(QSizeF(engine::mmToDots(210), engine::mmToDots(297)), pages, 96.0);
}

TEST(PreviewLayoutTest, OnlyThePagesInAStripAreVisible) {
    const PreviewLayout layout = a4(1000);
    // The pitch is the distance from one page's top to the next. Page i starts at kGap + i x
    // pitch, so the second case ends exactly on the top row of page 1 and expects that page to
    // count. The last case lies far past page 999 and expects the range to stop there.
    const int pitch = layout.pageSizePixels().height() + PreviewLayout::kGap;
    EXPECT_EQ(layout.pageSizePixels(), QSize(794, 1123));
    const struct {
        int top, bottom, first, last;
    } casos[] = {
        {0, 600, 0, 0},
        {0, pitch + PreviewLayout::kGap, 0, 1},
        {500 * pitch + 20, 500 * pitch + 700, 500, 500},
        {2000 * pitch, 2001 * pitch, 999, 999},
    };
    for (const auto& caso : casos) {
        const auto [first, last] = layout.visiblePages(caso.top, caso.bottom);
        EXPECT_EQ(first, caso.first) << caso.top;
        EXPECT_EQ(last, caso.last) << caso.top;
    }
    // First greater than last is how an empty range is told, so a loop from first to last does not
    // run.
    const auto [first, last] = a4(0).visiblePages(0, 1000);
    EXPECT_GT(first, last) << "no pages, nothing to paint";
}

TEST(PreviewLayoutTest, CurrentPageFollowsTheTopOfTheView) {
    const PreviewLayout layout = a4(10);
    for (int page : {0, 1, 5, 9}) {
        EXPECT_EQ(layout.pageAt(layout.pageTop(page)), page);
    }
    EXPECT_EQ(layout.pageAt(1000000), 9);
    EXPECT_EQ(layout.pageAt(-50), 0);
}

TEST(PreviewLayoutTest, ZoomStepsClampAndFitWidth) {
    PreviewLayout layout = a4(3);
    EXPECT_EQ(layout.zoomInStep(), 125.0);
    EXPECT_EQ(layout.zoomOutStep(), 75.0);
    layout.setZoom(1000);
    EXPECT_EQ(layout.zoom(), PreviewLayout::kMaxZoom);
    EXPECT_EQ(layout.zoomInStep(), PreviewLayout::kMaxZoom);
    layout.setZoom(1);
    EXPECT_EQ(layout.zoom(), PreviewLayout::kMinZoom);
    // The view is one page plus a gap on each side, so the fit must come out at 100 % even though
    // the zoom was at its minimum. The two checks that follow depend on this zoom.
    layout.setZoom(layout.fitWidthZoom(794 + 2 * PreviewLayout::kGap));
    EXPECT_NEAR(layout.zoom(), 100.0, 0.1);
    EXPECT_EQ(layout.pageLeft(2000), (2000 - 794) / 2) << "pages are centred";
    EXPECT_EQ(layout.contentWidth(300), 794 + 2 * PreviewLayout::kGap);
}

// Rows past two thousand million: a million labels at 400 %.
TEST(PreviewLayoutTest, LongRunsAtLargeZoomKeepTheirPlace) {
    PreviewLayout layout = a4(30304);
    layout.setZoom(400);
    // The pitch is 64 bits wide so that products such as 30303 x pitch are not computed in int.
    const qint64 pitch = layout.pageSizePixels().height() + PreviewLayout::kGap;
    EXPECT_GT(layout.contentHeight(), qint64(100) * 1000 * 1000);
    const qint64 fim = layout.pageTop(30303);
    EXPECT_EQ(fim, PreviewLayout::kGap + 30303 * pitch);
    EXPECT_EQ(layout.pageAt(fim), 30303);
    const auto [first, last] = layout.visiblePages(fim - 10, fim + 10);
    EXPECT_EQ(first, 30302);
    EXPECT_EQ(last, 30303);
    // At 400 % a page is about 4490 pixels high, so two million pages pass 8.9 thousand million
    // rows, over four times INT_MAX. A position cut to int would name the wrong page.
    PreviewLayout milhoes = a4(2000000);
    milhoes.setZoom(400);
    EXPECT_GT(milhoes.contentHeight(), qint64(INT_MAX));
    EXPECT_EQ(milhoes.pageAt(milhoes.pageTop(1999999)), 1999999);
}

}  // namespace
