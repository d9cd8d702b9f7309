// The pictures of one fill, each decoded when first drawn and only once:
// from its file (a picture a dataset field names, or a template's file) or
// from bytes, at no more than its box's size at the PDF's resolution
// (300 dpi), so that a huge photo neither fills the memory nor the PDF.
// Owned by the band renderer of one fill; main thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

#include "engine/page_model.h"

namespace engine {

class PictureDecoder {
  public:
    explicit PictureDecoder(Document& document) : document_(document) {}

    // Index in the document's pictures of the file at path (read as format,
    // "" to find it from the content) for a box of boxDots; -1 when it
    // cannot be decoded. The same file for a box of the same size is
    // decoded once.
    int fromFile(const QString& path, const QByteArray& format, const QSizeF& boxDots,
                 bool keepAspect);
    // The same for pictures held in memory (not cached: the caller knows
    // which bytes it has decoded).
    int fromBytes(const QByteArray& bytes, const QSizeF& boxDots, bool keepAspect);
    // Size of picture index as decoded; the back end may have dropped its
    // pixels since (see PageSink).
    QSizeF size(int index) const { return sizes_[static_cast<size_t>(index)]; }

  private:
    int add(QImage image);

    Document& document_;
    QHash<QString, int> byFile_;  // format|box|path -> index, -1 when not decodable
    std::vector<QSize> sizes_;
    QImage whole_;  // a whole picture being decoded before it is scaled
};

}  // namespace engine
