// Bar codes through Zint. The bars carry exactly the characters of the value:
// EAN-13 only for 13 digits with a valid check digit, EAN-8 only for 8 such
// digits, UPC-A for 12 digits with a valid UPC check digit, Code 128 of the
// exact text for anything else ("auto"); a check digit is never computed or
// appended. The geometry includes the symbology's quiet zones and, for
// EAN/UPC, the guard bars and the human-readable digits in their standard
// grouping. Stateless; any thread.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/page_model.h"
#include "engine/template_model.h"

namespace engine {

// One piece of the human-readable line under the bars.
struct BarcodeText {
    QString text;
    double x = 0.0;      // anchor, as a fraction of the symbol's width (quiet zones included)
    double width = 0.0;  // room it has, as a fraction of the symbol's width
    HAlign align = HAlign::Center;  // how the text stands at x
    double sizeRatio = 1.0;         // font size relative to the others (UPC-A's outer digits)
};

struct EncodedBarcode {
    // Bars in a unit square: x and width relative to the symbol's width,
    // quiet zones included; every bar as high as the bar area.
    BarcodeBars bars;
    // EAN/UPC guard bars, in the same unit square; drawn descending into the
    // text line. Empty for other symbologies.
    BarcodeBars guards;
    // The human-readable line: the exact value centred for Code 128, the
    // standard digit groups for EAN/UPC.
    std::vector<BarcodeText> texts;
    // EAN/UPC: the symbol's width in modules, quiet zones included (their
    // standards allow a module of 0.264 to 0.66 mm); 0 for Code 128.
    double modules = 0.0;
};

// The bars for value, or nothing when value cannot be encoded as asked
// (empty, an explicit EAN/UPC type given anything but its digits with a valid
// check digit, a character Code 128 cannot carry, too long).
std::optional<EncodedBarcode> encodeBarcode(BarcodeType type, const QString& value);

// The symbology "auto" chooses for value: Ean13, Ean8, UpcA or Code128.
BarcodeType autoSymbology(const QString& value);

}  // namespace engine
