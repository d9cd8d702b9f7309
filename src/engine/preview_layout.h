// Where the preview puts each page: pages stacked top to bottom with a gap,
// centred across, at a zoom in per cent of their real size on the screen.
// Answers which pages a strip of the view shows, so the preview paints only
// those, and which page is the current one. Rows are counted in 64 bits: a
// million labels at 400 % run past two thousand million pixels. No widgets;
// main thread.
#pragma once

#include <QSize>
#include <QSizeF>
#include <QtGlobal>
#include <utility>

namespace engine {

class PreviewLayout {
  public:
    static constexpr int kGap = 12;  // pixels around and between pages
    static constexpr double kMinZoom = 10.0;
    static constexpr double kMaxZoom = 400.0;

    // pageSize in dots of the page model; screenDpi of the view.
    PreviewLayout(QSizeF pageSize, int pageCount, double screenDpi);

    int pageCount() const { return pageCount_; }
    double zoom() const { return zoom_; }
    // Clamped to kMinZoom..kMaxZoom.
    void setZoom(double percent);
    // The next step of the zoom scale above / below the current zoom.
    double zoomInStep() const;
    double zoomOutStep() const;
    // The zoom at which a page fills viewWidth pixels (less the gaps).
    double fitWidthZoom(int viewWidth) const;

    // Page size in pixels at the current zoom.
    QSize pageSizePixels() const;
    // Height of the whole strip of pages.
    qint64 contentHeight() const;
    // Width of the strip, at least viewWidth.
    int contentWidth(int viewWidth) const;
    // Left column of every page (centred across contentWidth(viewWidth)).
    int pageLeft(int viewWidth) const;
    // Top row of page index (0-based).
    qint64 pageTop(int index) const;
    // First and last page (0-based) touching rows top..bottom; first > last
    // when none does.
    std::pair<int, int> visiblePages(qint64 top, qint64 bottom) const;
    // The page whose slot holds row y (clamped to the pages).
    int pageAt(qint64 y) const;

  private:
    qint64 pitch() const;  // height of a page plus one gap

    QSizeF pageSize_;
    int pageCount_;
    double screenDpi_;
    double zoom_ = 100.0;
};

}  // namespace engine
