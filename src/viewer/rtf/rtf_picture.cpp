/*
 * Gathers the bytes of one embedded picture as they arrive, as hex text or raw, and then decodes
 * them and works out the size to show. Both ways append to the same buffer, so the data must be
 * complete before decoding.
 */
#include "viewer/rtf/rtf_picture.h"

#include <QBuffer>
#include <QImageReader>

#include "viewer/rtf/rtf_tokenizer.h"

namespace rtf {

namespace {

// A shown side: the goal in twips (or the picture's pixels) times the scale,
// kept within a page-sized range.
qreal shownLength(int goalTwips, int pixels, int scalePercent) {
    // A goal of 1440 twips gives 96 pixels, and a scale of 50 shows 48. A goal or scale of zero or
    // less counts as not given.
    const qreal base = goalTwips > 0 ? goalTwips / 15.0 : pixels;
    const qreal scale = scalePercent > 0 ? scalePercent / 100.0 : 1.0;
    return qBound(1.0, base * scale, 10000.0);
}

}  // namespace

void Picture::addHexText(QByteArrayView text) {
    for (const char c : text) {
        const int value = hexDigitValue(c);
        if (value < 0) {
            continue;
        }
        // The half byte outlives the call, so a byte whose two digits fall in separate text runs
        // is still joined.
        if (pendingNibble_ < 0) {
            pendingNibble_ = value;
        } else {
            data_.append(static_cast<char>(pendingNibble_ * 16 + value));
            pendingNibble_ = -1;
        }
    }
}

void Picture::addBinary(QByteArrayView bytes) {
    data_.append(bytes);
}

QImage Picture::decode(qint64 maximumPixels) const {
    if (kind_ == Kind::Other || data_.isEmpty()) {
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(data_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind_ == Kind::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    // The size is checked before the pixels are decoded, and multiplied in 64 bits because the
    // product can overflow an int.
    if (!size.isValid() || qint64(size.width()) * size.height() > maximumPixels) {
        return QImage();
    }
    return reader.read();
}

QSizeF Picture::displaySize(const QImage& image) const {
    return QSizeF(shownLength(goalWidth_, image.width(), scaleX_),
                  shownLength(goalHeight_, image.height(), scaleY_));
}

}  // namespace rtf
