// The pictures of a PDF written by the engine's own writer: each picture of
// the document becomes one image object (8-bit RGB, deflated, lossless; a
// soft mask carries transparency), written when first drawn and shared by
// every page that draws it. Owned by one PDF writer; its thread.
#pragma once

#include <QByteArray>
#include <vector>

#include "engine/page_model.h"
#include "engine/pdf_file.h"

namespace engine {

class PdfImages {
  public:
    PdfImages(const Document& document, PdfFile& file);

    // Name of picture imageIndex in the page resources ("Im0"); writes its
    // object the first time.
    QByteArray use(int imageIndex);
    // True once picture imageIndex has its object in the file.
    bool written(int imageIndex) const {
        return imageIndex >= 0 && static_cast<size_t>(imageIndex) < objects_.size() &&
               objects_[imageIndex] != 0;
    }
    // The entries of the /XObject dictionary of the page resources
    // ("/Im0 12 0 R..."; empty when nothing was drawn).
    QByteArray entries() const;

  private:
    int writeImage(const QImage& image);

    const Document& document_;
    PdfFile& file_;
    std::vector<int> objects_;  // by picture; 0 = not written yet
};

}  // namespace engine
