// One \pict group of an RTF file: its kind, its sizes and its data (hex
// digits or \bin bytes), turned into an image when the group closes. Only
// PNG and JPEG pictures are read; metafiles and bitmaps are left out.
// Owned by the reader; one thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

namespace rtf {

class Picture {
  public:
    enum class Kind { Other, Png, Jpeg };

    void setKind(Kind kind) { kind_ = kind; }
    // \picwgoal, \pichgoal: the size to show, in twips.
    void setGoalWidth(int value) { goalWidth_ = value; }
    void setGoalHeight(int value) { goalHeight_ = value; }
    // \picscalex, \picscaley: percent.
    void setScaleX(int value) { scaleX_ = value; }
    void setScaleY(int value) { scaleY_ = value; }
    void addHexText(QByteArrayView text);
    void addBinary(QByteArrayView bytes);

    // The picture, or a null image when it is not PNG/JPEG, does not decode
    // or has more pixels than allowed.
    QImage decode(qint64 maximumPixels) const;
    // The size to show it at, in the document's pixels (96 per inch).
    QSizeF displaySize(const QImage& image) const;

  private:
    Kind kind_ = Kind::Other;
    int goalWidth_ = 0;
    int goalHeight_ = 0;
    int scaleX_ = 100;
    int scaleY_ = 100;
    QByteArray data_;
    int pendingNibble_ = -1;
};

}  // namespace rtf
