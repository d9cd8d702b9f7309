// Turns one band of a template into positioned items for the current record:
// evaluates texts against parameters and datasets, wraps and stretches text,
// has each picture decoded once (PictureDecoder), encodes bar codes once.
// Used by the fill only; owns the text layout and the caches of one fill.
// Main thread.
#pragma once

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/barcode.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/page_model.h"
#include "engine/parameters.h"
#include "engine/picture_decoder.h"
#include "engine/template_model.h"
#include "engine/text_layout.h"

namespace engine {

// A rendered band: items relative to its top left corner, and its height
// after stretching (dots).
struct BandImage {
    std::vector<PageItem> items;
    double height = 0.0;
};

class BandRenderer {
  public:
    // Binds every reference of the template to the published datasets.
    // Throws ErroModelo (with the element's line) for an unknown connection
    // or field.
    BandRenderer(const Template& report, const Connections& connections,
                 const Parameters& parameters, Document& document);
    ~BandRenderer();

    // Records of the main dataset (0 without a detail band).
    int recordCount() const;
    void setRecord(int record) { record_ = record; }
    int record() const { return record_; }

    // Renders band (of the given kind) for the current record. The result
    // stays valid until the next render of the same kind.
    const BandImage& render(const Band& band, BandKind kind);
    // Drops the bar codes encoded so far from the document and the cache:
    // the pages that named them have been handed over and are not kept.
    void forgetBarcodes();

  private:
    struct Bound {
        Segment::Kind kind = Segment::Kind::Literal;
        QString literal;                   // literals and parameters (fixed for the fill)
        const Dataset* dataset = nullptr;  // fields
        int field = -1;
        bool currentRecord = false;  // the main dataset's current record, else the first
    };
    using BoundExpression = std::vector<Bound>;

    void bindBand(const Band& band);
    BoundExpression bind(const Expression& expression, qint64 line);
    Bound bindField(const QString& connection, const QString& field, qint64 line);
    QString evaluate(const BoundExpression& expression) const;
    bool referencesEmpty(const BoundExpression& expression) const;

    void renderText(const Element& element, const TextElement& text, BandImage& out);
    void placeLines(const std::vector<TextLine>& lines, int style, const QRectF& box, double height,
                    const TextElement& text, BandImage& out);
    void renderImage(const Element& element, const ImageElement& image, BandImage& out);
    void renderBarcode(const Element& element, const BarcodeElement& barcode, BandImage& out);
    void renderLine(const LineElement& line, BandImage& out);
    void renderRect(const Element& element, const RectElement& rect, BandImage& out);
    int imageFor(const Element& element, const ImageElement& image);
    int styleOf(const void* element, const FontSpec& font, HAlign hAlign);
    int shapeStyle(double penWidth, const QColor& stroke, const QColor& fill);
    void addCentredText(int style, const QString& text, const QRectF& box, BandImage& out);
    void placeBarcodeTexts(const QRectF& box, const BarcodeElement& barcode,
                           const std::vector<BarcodeText>& texts, double top, BandImage& out);

    const Template& report_;
    const Connections& connections_;
    const Parameters& parameters_;
    Document& document_;
    TextLayout layout_;
    const Dataset* main_ = nullptr;
    QString mainConnection_;
    int record_ = 0;
    std::vector<size_t> stretchingRects_;                     // items of the band being rendered
    std::unordered_map<const void*, BoundExpression> bound_;  // per expression
    std::unordered_map<const void*, Bound> boundImages_;      // per image element
    std::unordered_map<const void*, int> styles_;             // text style per element
    PictureDecoder pictures_;
    std::map<std::tuple<const Dataset*, int, int>, int> imagesByField_;  // bytes held in memory
    // A value's symbol, encoded once: indexes in the document's bar codes
    // (-1: none) and its human-readable line.
    struct Symbol {
        int bars = -1;  // -1 when the value cannot be encoded
        int guards = -1;
        std::vector<BarcodeText> texts;
        double modules = 0.0;  // EAN/UPC: width in modules (see EncodedBarcode)
    };
    const Symbol& symbolFor(BarcodeType type, const QString& value);
    QHash<QString, Symbol> barcodes_;  // type|value
    QHash<QString, int> shapes_;
    BandImage images_[kBandKinds];
};

}  // namespace engine
