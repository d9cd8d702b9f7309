#include "engine/picture_decoder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "engine/units.h"

namespace engine {

namespace {

// The PDF's resolution: pictures are kept at no more than this of their box.
constexpr double kImageDpi = 300.0;

// The picture of reader no larger than its box at kImageDpi; smaller
// pictures stay as they are. A null image when it cannot be decoded. A
// format that cannot decode at a smaller size (BMP, PNG) is decoded whole
// into whole, whose memory serves the next picture of its size, and then
// scaled; JPEG decodes at the smaller size directly.
QImage decodeFitted(QImageReader& reader, const QSizeF& boxDots, bool keepAspect, QImage& whole) {
    const QSize limit(std::max(1, qRound(boxDots.width() / kDotsPerInch * kImageDpi)),
                      std::max(1, qRound(boxDots.height() / kDotsPerInch * kImageDpi)));
    const QSize size = reader.size();  // from the header, nothing decoded yet
    if (!size.isValid() || (size.width() <= limit.width() && size.height() <= limit.height())) {
        return reader.read();
    }
    const QSize scaled =
        (keepAspect ? size.scaled(limit, Qt::KeepAspectRatio) : size.boundedTo(limit))
            .expandedTo(QSize(1, 1));
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(scaled);
        return reader.read();
    }
    if (!reader.read(&whole)) {
        return QImage();
    }
    return whole.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int PictureDecoder::add(QImage image) {
    if (image.isNull()) {
        return -1;
    }
    sizes_.push_back(image.size());
    document_.images.push_back(std::move(image));
    return static_cast<int>(document_.images.size()) - 1;
}

int PictureDecoder::fromFile(const QString& path, const QByteArray& format, const QSizeF& boxDots,
                             bool keepAspect) {
    const QString key = QStringLiteral("%1|%2x%3|%4|")
                            .arg(QString::fromLatin1(format))
                            .arg(boxDots.width())
                            .arg(boxDots.height())
                            .arg(keepAspect) +
                        QFileInfo(path).absoluteFilePath();
    const auto it = byFile_.constFind(key);
    if (it != byFile_.constEnd()) {
        return *it;
    }
    int index = -1;
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path, format);
        reader.setDecideFormatFromContent(format.isEmpty());
        index = add(decodeFitted(reader, boxDots, keepAspect, whole_));
    }
    byFile_.insert(key, index);
    return index;
}

int PictureDecoder::fromBytes(const QByteArray& bytes, const QSizeF& boxDots, bool keepAspect) {
    if (bytes.isEmpty()) {
        return -1;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return add(decodeFitted(reader, boxDots, keepAspect, whole_));
}

}  // namespace engine
