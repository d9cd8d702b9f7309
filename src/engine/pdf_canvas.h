// The engine's own PDF page canvas: turns what the page painter draws into
// the content stream of one PDF page (ISO 32000-1, chapters 8 and 9), text
// as glyph codes of the embedded fonts, in points with the origin at the
// page's bottom left. Keeps the graphics state it has set to avoid repeating
// it. Owned by one PDF writer; its thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <utility>
#include <vector>

#include "engine/page_canvas.h"
#include "engine/pdf_fonts.h"
#include "engine/pdf_images.h"

namespace engine {

class PdfCanvas final : public PageCanvas {
  public:
    PdfCanvas(const Document& document, PdfFonts& fonts, PdfImages& images);

    // Starts a new page's content.
    void beginPage();
    // The finished content of the page begun last.
    QByteArray endPage();

    void drawText(int styleIndex, const QPointF& origin, const QString& text) override;
    double textWidth(int styleIndex, const QString& text) override;
    void drawImage(int imageIndex, const QRectF& rect) override;
    void fillRect(const QRectF& rect, const QColor& color) override;
    void drawLine(const ShapeStyle& shape, const QPointF& from, const QPointF& to) override;
    void drawRect(const ShapeStyle& shape, const QRectF& rect) override;
    // Draws the form XObject "/Pc<n>" (n counting from 0 in the order of
    // the calls); its content is drawn with the page count at the end.
    void drawPageCountLater(const PageItem& item, const QString& text) override;
    // Lines waiting for the page count, by form number: the item with the
    // page number already replaced in its text. Empties the list.
    std::vector<PageItem> takePageCountLines() { return std::exchange(pageCountLines_, {}); }

  private:
    double drawOutlines(int styleIndex, const QPointF& origin, const QString& text);
    void drawUnderline(const PdfFonts::StyleFace& style, const QPointF& origin, double advance);
    void setFont(const PdfFonts::StyleFace& style, int group);
    void appendLiteral(QByteArrayView codes);
    void leaveText();
    void endFill();
    void leaveBlocks();
    void setFillColor(const QColor& color);
    void setStroke(const ShapeStyle& shape);
    void setBoldStroke(const QColor& color, double size);
    void putX(double dots);
    void putY(double dots);
    void putLength(double dots);
    void putPoint(const QPointF& dots);
    void putRect(const QRectF& rect);

    const Document& document_;
    PdfFonts& fonts_;
    PdfImages& images_;
    double pageHeight_;  // dots
    std::string out_;    // the content so far: appended to a few bytes at a time
    std::vector<PageItem> pageCountLines_;
    QByteArray codes_;                     // the text being drawn, as one-byte codes
    std::vector<PdfFonts::CodeRun> runs_;  // and its code groups
    // State set so far on this page.
    bool inText_ = false;
    bool pendingFill_ = false;  // rectangles waiting for their "f"
    int font_ = -1;
    int fontGroup_ = -1;
    double fontSize_ = -1.0;
    int renderMode_ = 0;
    QRgb fillColor_ = qRgb(0, 0, 0);
    QRgb strokeColor_ = qRgb(0, 0, 0);
    double lineWidth_ = -1.0;
};

}  // namespace engine
