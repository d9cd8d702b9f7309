#include "engine/barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// Longest value encoded; a longer one prints only its text.
constexpr qsizetype kMaxLength = 80;

bool allDigits(const QString& value) {
    return !value.isEmpty() &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// True when the last digit of value is the GS1 check digit of the others
// (EAN-13, EAN-8 and UPC-A share the rule: weights 3 and 1 from the right).
bool validCheckDigit(const QString& value) {
    int sum = 0;
    int weight = 3;
    for (qsizetype i = value.size() - 2; i >= 0; --i) {
        sum += value[i].digitValue() * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return (10 - sum % 10) % 10 == value.back().digitValue();
}

bool isGs1(const QString& value, qsizetype length) {
    return value.size() == length && allDigits(value) && validCheckDigit(value);
}

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, ZintDeleter>;

// The symbol for data with its quiet zones and (for EAN/UPC) its
// human-readable digits, laid out by Zint; null when it cannot be encoded.
Symbol encodeSymbol(int symbology, const QString& data) {
    Symbol symbol(ZBarcode_Create());
    if (!symbol) {
        return nullptr;
    }
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->show_hrt = 1;
    const QByteArray utf8 = data.toUtf8();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                        static_cast<int>(utf8.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr ||
        symbol->vector->rectangles == nullptr || symbol->vector->width <= 0.0F) {
        return nullptr;
    }
    return symbol;
}

HAlign alignOf(int zintAlign) {
    return zintAlign == 1 ? HAlign::Left : zintAlign == 2 ? HAlign::Right : HAlign::Center;
}

// Bars and texts of a symbol: normal bars end where the shortest bar ends
// and fill the bar area; longer ones are guards.
EncodedBarcode geometry(const zint_symbol& symbol, bool digitGroups, const QString& value) {
    const zint_vector& vector = *symbol.vector;
    float top = vector.rectangles->y;
    float barBottom = vector.rectangles->y + vector.rectangles->height;
    float textSize = 0.0F;
    for (const auto* r = vector.rectangles; r != nullptr; r = r->next) {
        top = std::min(top, r->y);
        barBottom = std::min(barBottom, r->y + r->height);
    }
    for (const auto* s = vector.strings; s != nullptr; s = s->next) {
        textSize = std::max(textSize, s->fsize);
    }
    const double width = vector.width;
    const double height = barBottom - top;
    EncodedBarcode result;
    for (const auto* r = vector.rectangles; r != nullptr; r = r->next) {
        const QRectF bar((r->x) / width, (r->y - top) / height, r->width / width, 1.0);
        if (r->y + r->height > barBottom + 0.01F && digitGroups) {
            result.guards.bars.push_back(bar);
        } else {
            result.bars.bars.push_back(bar);
        }
    }
    if (!digitGroups) {
        result.texts.push_back({value, 0.5, 1.0, HAlign::Center, 1.0});
        return result;
    }
    // Zint's vectors take two units a module
    result.modules = width / 2.0;
    for (const auto* s = vector.strings; s != nullptr; s = s->next) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        result.texts.push_back({text, s->x / width, s->width / width, alignOf(s->halign),
                                textSize > 0.0F ? s->fsize / textSize : 1.0});
    }
    return result;
}

std::optional<EncodedBarcode> encodeAs(BarcodeType type, const QString& value) {
    int symbology = BARCODE_CODE128;
    switch (type) {
        case BarcodeType::Ean13:
        case BarcodeType::Ean8:
            symbology = BARCODE_EANX_CHK;  // the check digit given is verified, never added
            break;
        case BarcodeType::UpcA:
            symbology = BARCODE_UPCA_CHK;
            break;
        case BarcodeType::Code128:
        case BarcodeType::Auto:
            break;
    }
    const Symbol symbol = encodeSymbol(symbology, value);
    if (!symbol) {
        return std::nullopt;
    }
    return geometry(*symbol, symbology != BARCODE_CODE128, value);
}

bool fitsType(BarcodeType type, const QString& value) {
    switch (type) {
        case BarcodeType::Ean13:
            return isGs1(value, 13);
        case BarcodeType::Ean8:
            return isGs1(value, 8);
        case BarcodeType::UpcA:
            return isGs1(value, 12);
        case BarcodeType::Code128:
        case BarcodeType::Auto:
            return true;
    }
    return false;
}

}  // namespace

BarcodeType autoSymbology(const QString& value) {
    for (const BarcodeType type : {BarcodeType::Ean13, BarcodeType::Ean8, BarcodeType::UpcA}) {
        if (fitsType(type, value)) {
            return type;
        }
    }
    return BarcodeType::Code128;
}

std::optional<EncodedBarcode> encodeBarcode(BarcodeType type, const QString& value) {
    if (value.isEmpty() || value.size() > kMaxLength) {
        return std::nullopt;
    }
    const BarcodeType chosen = type == BarcodeType::Auto ? autoSymbology(value) : type;
    if (!fitsType(chosen, value)) {
        return std::nullopt;
    }
    return encodeAs(chosen, value);
}

}  // namespace engine
