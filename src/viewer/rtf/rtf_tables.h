// The font and colour tables of an RTF file (\fonttbl, \colortbl), filled
// while the reader walks them and looked up by index afterwards. Owned by
// the reader; one thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <map>

#include "viewer/rtf/rtf_code_pages.h"

namespace rtf {

struct FontEntry {
    QString family;
    int codePage = 0;  // 0: the document's code page
};

class FontTable {
  public:
    // \fN inside the table: a new entry (an unfinished one is kept).
    void begin(int index, CodePageDecoders& decoders, int documentCodePage);
    void setCharset(int charset);    // \fcharset
    void setCodePage(int codePage);  // \cpg
    // Text of the table: the name, up to the ";" that ends the entry.
    void addText(QByteArrayView bytes, CodePageDecoders& decoders, int documentCodePage);
    // The entry ends without its ";" when its group closes.
    void endEntry(CodePageDecoders& decoders, int documentCodePage);

    const FontEntry* find(int index) const;

  private:
    std::map<int, FontEntry> fonts_;
    int index_ = -1;
    int codePage_ = 0;
    QByteArray name_;
};

class ColorTable {
  public:
    void setRed(int value) { red_ = value; }
    void setGreen(int value) { green_ = value; }
    void setBlue(int value) { blue_ = value; }
    // Text of the table: every ";" ends an entry; one without components is
    // the automatic colour.
    void addText(QByteArrayView bytes);

    // An invalid colour for the automatic colour or an index out of range.
    QColor at(int index) const;

  private:
    QList<QColor> colors_;
    int red_ = -1;
    int green_ = -1;
    int blue_ = -1;
};

}  // namespace rtf
