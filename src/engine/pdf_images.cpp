/*
 * Writes document pictures as PDF image objects on first use and hands out their resource names.
 * use() calls writeImage once a picture and keeps the object number in objects_, from which
 * entries() builds the resource list after drawing.
 */
#include "engine/pdf_images.h"

namespace engine {

namespace {

QByteArray dictionary(const QImage& image, const char* colorSpace) {
    return "/Type/XObject/Subtype/Image/Width " + QByteArray::number(image.width()) + "/Height " +
           QByteArray::number(image.height()) + "/ColorSpace/" + colorSpace + "/BitsPerComponent 8";
}

}  // namespace

PdfImages::PdfImages(const Document& document, PdfFile& file)
    : document_(document), file_(file), objects_(document.images.size(), 0) {}

QByteArray PdfImages::use(int imageIndex) {
    // The document may have gained pictures since construction; new slots start at 0, not written.
    if (static_cast<size_t>(imageIndex) >= objects_.size()) {
        objects_.resize(document_.images.size(), 0);  // pictures decoded since
    }
    if (objects_[imageIndex] == 0) {
        objects_[imageIndex] = writeImage(document_.images[imageIndex]);
    }
    return "Im" + QByteArray::number(imageIndex);
}

int PdfImages::writeImage(const QImage& image) {
    const bool alpha = image.hasAlphaChannel();
    // RGBA8888 is not premultiplied, so the colours stay independent of the mask, as a soft mask
    // without a matte expects.
    const QImage rgb =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const qsizetype pixels = static_cast<qsizetype>(rgb.width()) * rgb.height();
    QByteArray color;
    QByteArray mask;
    color.reserve(pixels * 3);
    if (alpha) {
        mask.reserve(pixels);
    }
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
        if (!alpha) {
            // Copied by line because Qt pads scan lines to four bytes: 5 pixels take 15 bytes of a
            // 16-byte line.
            color.append(line, static_cast<qsizetype>(rgb.width()) * 3);
            continue;
        }
        for (int x = 0; x < rgb.width(); ++x) {
            // Four bytes a pixel: the first three go to the colour, the fourth to the mask.
            color.append(line + 4 * x, 3);
            mask.append(line[4 * x + 3]);
        }
    }
    QByteArray entries = dictionary(rgb, "DeviceRGB");
    if (alpha) {
        const int maskObject = file_.reserve();
        file_.writeStream(maskObject, dictionary(rgb, "DeviceGray"), mask);
        entries += "/SMask " + QByteArray::number(maskObject) + " 0 R";
    }
    const int object = file_.reserve();
    file_.writeStream(object, entries, color);
    return object;
}

QByteArray PdfImages::entries() const {
    QByteArray out;
    // Uses the same index as use(), so the names match those in page content.
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i] != 0) {
            out += "/Im" + QByteArray::number(static_cast<qulonglong>(i)) + ' ' +
                   QByteArray::number(objects_[i]) + " 0 R";
        }
    }
    return out;
}

}  // namespace engine
