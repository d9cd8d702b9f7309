// Where the preview puts each page: pages stacked top to bottom with a gap,
// centred across, at a zoom in per cent of their real size on the screen.
// Answers which pages a strip of the view shows, so the preview paints only
// those, and which page is the current one. No widgets; main thread.
#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>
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
    // Size of the whole strip of pages, at least viewWidth wide.
    QSize contentSize(int viewWidth) const;
    // Rectangle of page index (0-based) in content coordinates.
    QRect pageRect(int index, int viewWidth) const;
    // First and last page (0-based) touching rows top..bottom; first > last
    // when none does.
    std::pair<int, int> visiblePages(int top, int bottom) const;
    // The page whose slot holds row y (clamped to the pages).
    int pageAt(int y) const;
    // Top row of the slot of page index.
    int pageTop(int index) const;

  private:
    int pitch() const;  // height of a page plus one gap

    QSizeF pageSize_;
    int pageCount_;
    double screenDpi_;
    double zoom_ = 100.0;
};

}  // namespace engine
