/*
 * Turns a value into bar rectangles scaled to a unit square, plus the text to show with them. The
 * EAN types first reduce the value to its digits without check digit, which also rejects bad
 * input; Code 128 takes the value as it is. Both then go through one Zint call sequence, and a
 * failure at any stage comes back as an empty optional, not as an exception.
 */
#include "reports/engine/barcode.h"

#include <zint.h>

#include <memory>

namespace engine {

namespace {

// Accepts ASCII 0 to 9 only, so digitValue in checkDigit cannot meet a letter or another script's
// digits. An empty value counts as not numeric.
bool allDigits(const QString& value) {
    for (const QChar c : value) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return !value.isEmpty();
}

// GS1 check digit of the digits in body (EAN-8 and EAN-13 alike).
QChar checkDigit(const QString& body) {
    // Weights run 3, 1, 3... from the right, which is what lets one loop serve both lengths. For
    // 1234567 the sum is 21+6+15+4+9+2+3 = 60; 10 - 0 gives 10, and the outer % 10 turns that into
    // the digit 0.
    int sum = 0;
    int weight = 3;
    for (qsizetype i = body.size() - 1; i >= 0; --i) {
        sum += body[i].digitValue() * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// The digits without check digit for an EAN of the given length, or empty.
QString eanBody(const QString& value, int length) {
    if (!allDigits(value)) {
        return {};
    }
    if (value.size() == length - 1) {
        return value;
    }
    // A full-length value passes only if its last digit matches the computed one: 12345670 yields
    // 1234567, while 12345671 yields an empty result.
    if (value.size() == length && checkDigit(value.left(length - 1)) == value.back()) {
        return value.left(length - 1);
    }
    return {};
}

// Lets unique_ptr free the symbol on each early return of encode.
struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

std::optional<EncodedBarcode> encode(int symbology, const QString& data, const QString& text) {
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        return std::nullopt;
    }
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray utf8 = data.toUtf8();
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol, so only errors end the
    // attempt.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                        static_cast<int>(utf8.size())) >= ZINT_ERROR) {
        return std::nullopt;
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr) {
        return std::nullopt;
    }
    float left = 0.0F;
    float right = 0.0F;
    float top = 0.0F;
    float bottom = 0.0F;
    bool first = true;
    // Finds the box around all the rectangles, since the scaling below needs its origin and size.
    for (auto* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
        if (first) {
            left = r->x;
            right = r->x + r->width;
            top = r->y;
            bottom = r->y + r->height;
            first = false;
        }
        left = std::min(left, r->x);
        right = std::max(right, r->x + r->width);
        top = std::min(top, r->y);
        bottom = std::max(bottom, r->y + r->height);
    }
    // No rectangles, or a box without width or height, would mean dividing by zero below.
    if (first || right <= left || bottom <= top) {
        return std::nullopt;
    }
    EncodedBarcode result;
    result.text = text;
    const double width = right - left;
    const double height = bottom - top;
    for (auto* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
        // In a box from x 10 to 110, a bar at 35 with width 2 becomes left 0.25 and width 0.02.
        result.bars.bars.emplace_back((r->x - left) / width, (r->y - top) / height,
                                      r->width / width, r->height / height);
    }
    return result;
}

std::optional<EncodedBarcode> ean(const QString& value, int length) {
    const QString body = eanBody(value, length);
    if (body.isEmpty()) {
        return std::nullopt;
    }
    // Zint adds the check digit to the bars itself, so it gets the body alone; the text needs it
    // appended here.
    return encode(BARCODE_EANX, body, body + checkDigit(body));
}

}  // namespace

std::optional<EncodedBarcode> encodeBarcode(BarcodeType type, const QString& value) {
    if (value.isEmpty() || value.size() > 80) {
        return std::nullopt;
    }
    switch (type) {
        case BarcodeType::Ean13:
            return ean(value, 13);
        case BarcodeType::Ean8:
            return ean(value, 8);
        case BarcodeType::Code128:
            return encode(BARCODE_CODE128, value, value);
        case BarcodeType::Auto:
            // A 13-digit number with a wrong check digit fails both EAN tests and ends up as Code
            // 128, whereas an explicit Ean13 would give nothing.
            if (!eanBody(value, 13).isEmpty()) {
                return ean(value, 13);
            }
            if (!eanBody(value, 8).isEmpty()) {
                return ean(value, 8);
            }
            return encode(BARCODE_CODE128, value, value);
    }
    return std::nullopt;
}

}  // namespace engine
