// Bar codes through Zint: EAN-13, EAN-8, Code 128, and "auto", which takes
// EAN-13 for 12 digits or 13 digits with a valid check digit, EAN-8 for 7 or
// 8 likewise, and Code 128 for anything else. Stateless; any thread.
#pragma once

#include <QString>
#include <optional>

#include "reports/engine/page_model.h"
#include "reports/engine/template_model.h"

namespace engine {

struct EncodedBarcode {
    BarcodeBars bars;  // in a unit square
    QString text;      // human-readable text (EAN with its check digit)
};

// The bars for value, or nothing when value cannot be encoded as asked
// (empty, letters in an EAN, a wrong EAN check digit, too long).
std::optional<EncodedBarcode> encodeBarcode(BarcodeType type, const QString& value);

}  // namespace engine
