// TrueType subsetting for the PDF writer's embedded fonts: a font program with
// only the glyphs a document uses, every glyph id unchanged so the content
// stream can keep the face's own ids. Stateless; any thread that owns the face.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <map>
#include <vector>

namespace engine {

// Tables of a face by their 4-byte tag ("head", "OS/2", "cvt ", ...).
using FontTables = std::map<QByteArray, QByteArray>;

// True when the face has TrueType outlines ('glyf' and 'loca' tables), the
// only kind subsetTrueType handles.
bool hasTrueTypeOutlines(const QRawFont& font);

// A complete TrueType font program holding only the glyphs in `glyphs` (plus
// glyph 0 and every component of a composite glyph), with every glyph id
// unchanged: unused glyphs become empty. Throws ErroRelatorio (engine/erro_relatorio.h)
// when the face's tables are missing or malformed.
QByteArray subsetTrueType(const QRawFont& font, const std::vector<quint32>& glyphs);

// The same on tables already read: only head, hhea, maxp, OS/2, hmtx, cmap,
// cvt, fpgm, prep, glyf, loca, name and post go into the result, the rest of
// `tables` is left out. Throws ErroRelatorio as above.
QByteArray subsetTrueTypeTables(const FontTables& tables, const std::vector<quint32>& glyphs);

}  // namespace engine
