/*
 * Serves the lookups that the inline glyph() can't answer from its Latin-1 cache: firstOrOther
 * fills that cache or the hash from lookUp, which asks the face. The constructor sets 1000 pixels
 * per em, so advances in pixels are already thousandths of the em.
 */
#include "engine/glyph_table.h"

namespace engine {

namespace {

constexpr double kEm = 1000.0;

}  // namespace

GlyphTable::GlyphTable(const QRawFont& face) : face_(face) {
    if (face_.isValid()) {
        face_.setPixelSize(kEm);
    }
}

GlyphTable::Glyph GlyphTable::lookUp(char32_t codePoint) const {
    if (!face_.isValid()) {
        return {};
    }
    char16_t units[2] = {static_cast<char16_t>(codePoint), 0};
    int count = 1;
    if (QChar::requiresSurrogates(codePoint)) {
        units[0] = QChar::highSurrogate(codePoint);
        units[1] = QChar::lowSurrogate(codePoint);
        count = 2;
    }
    quint32 ids[2] = {0, 0};
    int found = 2;
    // The input length counts UTF-16 units, while found goes in as the room in ids and comes back
    // as the glyph count. On failure glyph 0 stays, and its advance is what gets measured.
    if (!face_.glyphIndexesForChars(reinterpret_cast<const QChar*>(units), count, ids, &found) ||
        found < 1) {
        ids[0] = 0;
    }
    QPointF advance;
    face_.advancesForGlyphIndexes(ids, &advance, 1, QRawFont::UseDesignMetrics);
    return {static_cast<quint16>(ids[0]), static_cast<float>(advance.x())};
}

// A Latin-1 character's first lookup, or any other character.
GlyphTable::Glyph GlyphTable::firstOrOther(char32_t codePoint, bool* first) {
    if (first != nullptr) {
        *first = false;
    }
    if (codePoint < 256) {
        // A separate flag is needed because id 0 is also a valid cached answer.
        if (!latin1Known_[codePoint]) {
            latin1_[codePoint] = lookUp(codePoint);
            latin1Known_[codePoint] = true;
            if (first != nullptr) {
                *first = true;
            }
        }
        return latin1_[codePoint];
    }
    auto it = others_.constFind(codePoint);
    if (it == others_.constEnd()) {
        it = others_.insert(codePoint, lookUp(codePoint));
        if (first != nullptr) {
            *first = true;
        }
    }
    return *it;
}

}  // namespace engine
