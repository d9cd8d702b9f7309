// The glyphs of one face by character, without shaping: glyph id and advance
// in thousandths of the em, looked up once and cached. The text layout
// measures lines with it and the PDF writer draws them with it, so a line is
// exactly as wide on the page as it was measured. Owned by its user; that
// user's thread.
#pragma once

#include <QChar>
#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <type_traits>

namespace engine {

// Calls f(codePoint) for each character of text; a surrogate pair is one.
// An f that returns bool stops the walk by returning false.
template <typename F>
void forEachCodePoint(QStringView text, F&& f) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if constexpr (std::is_same_v<std::invoke_result_t<F, char32_t>, bool>) {
            if (!f(codePoint)) {
                return;
            }
        } else {
            f(codePoint);
        }
    }
}

class GlyphTable {
  public:
    struct Glyph {
        quint16 id = 0;        // 0 when the face has no glyph for the character
        float advance = 0.0F;  // thousandths of the em, unhinted
    };

    // face at any size; an invalid face gives glyph 0 and no advance.
    explicit GlyphTable(const QRawFont& face);

    // The face at 1000 pixels per em.
    const QRawFont& face() const { return face_; }
    bool valid() const { return face_.isValid(); }
    // The glyph of codePoint; *first tells whether this is its first lookup.
    Glyph glyph(char32_t codePoint, bool* first = nullptr) {
        if (codePoint < 256 && latin1Known_[codePoint]) {  // nearly every character
            if (first != nullptr) {
                *first = false;
            }
            return latin1_[codePoint];
        }
        return firstOrOther(codePoint, first);
    }
    // Sum of the advances of text's characters, thousandths of the em.
    double advance(QStringView text) {
        double sum = 0.0;
        forEachCodePoint(text, [&](char32_t codePoint) { sum += glyph(codePoint).advance; });
        return sum;
    }

  private:
    Glyph firstOrOther(char32_t codePoint, bool* first);
    Glyph lookUp(char32_t codePoint) const;

    QRawFont face_;
    std::array<Glyph, 256> latin1_{};
    std::array<bool, 256> latin1Known_{};
    QHash<char32_t, Glyph> others_;
};

}  // namespace engine
