/*
 * Builds the font and colour tables piece by piece from the parser's calls. Both hold a half-built
 * entry in their fields until a ";" stores it and resets them for the next, so the properties of
 * an entry must arrive before its ";".
 */
#include "viewer/rtf/rtf_tables.h"

namespace rtf {

void FontTable::begin(int index, CodePageDecoders& decoders, int documentCodePage) {
    endEntry(decoders, documentCodePage);
    index_ = index;
    codePage_ = 0;
    name_.clear();
}

void FontTable::setCharset(int charset) {
    const int codePage = codePageOfCharset(charset);
    // A charset that maps to no code page leaves the one already set.
    if (codePage != 0) {
        codePage_ = codePage;
    }
}

void FontTable::setCodePage(int codePage) {
    if (isKnownCodePage(codePage)) {
        codePage_ = codePage;
    }
}

void FontTable::addText(QByteArrayView bytes, CodePageDecoders& decoders, int documentCodePage) {
    for (const char c : bytes) {
        if (c == ';') {
            endEntry(decoders, documentCodePage);
        } else if (index_ >= 0) {
            name_.append(c);
        }
    }
}

void FontTable::endEntry(CodePageDecoders& decoders, int documentCodePage) {
    // Closing a group after its ";" gets here with no open entry and adds nothing.
    if (index_ < 0) {
        return;
    }
    FontEntry entry;
    entry.codePage = codePage_;
    // The name is decoded whole, so a multibyte character split between two calls comes out right.
    entry.family = decoders.decode(codePage_ != 0 ? codePage_ : documentCodePage, name_).trimmed();
    fonts_[index_] = entry;
    index_ = -1;
    name_.clear();
}

const FontEntry* FontTable::find(int index) const {
    const auto found = fonts_.find(index);
    return found == fonts_.end() ? nullptr : &found->second;
}

void ColorTable::addText(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (c != ';') {
            continue;
        }
        // One component is enough to make a colour: red 255 alone gives (255, 0, 0), the missing
        // ones being raised from -1 to 0.
        if (red_ < 0 && green_ < 0 && blue_ < 0) {
            colors_.append(QColor());
        } else {
            colors_.append(
                QColor(qBound(0, red_, 255), qBound(0, green_, 255), qBound(0, blue_, 255)));
        }
        red_ = green_ = blue_ = -1;
    }
}

QColor ColorTable::at(int index) const {
    return index >= 0 && index < colors_.size() ? colors_[index] : QColor();
}

}  // namespace rtf
