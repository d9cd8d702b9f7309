// Font subsets read back as a PDF viewer reads them: a well-formed font file
// that loads as a face, kept glyphs with their outlines under their own ids,
// dropped glyphs empty, and broken tables refused with a report error.
#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>
#include <functional>
#include <numeric>

#include "engine/erro_relatorio.h"
#include "engine/font_subset.h"

namespace {

quint16 u16(const QByteArray& dados, qsizetype em) {
    return qFromBigEndian<quint16>(dados.constData() + em);
}

quint32 u32(const QByteArray& dados, qsizetype em) {
    return qFromBigEndian<quint32>(dados.constData() + em);
}

QByteArray be16(quint16 valor) {
    QByteArray bytes(2, '\0');
    qToBigEndian(valor, bytes.data());
    return bytes;
}

QByteArray be32(quint32 valor) {
    QByteArray bytes(4, '\0');
    qToBigEndian(valor, bytes.data());
    return bytes;
}

// Takes dados by value because it pads the copy with zeros to a multiple of four before adding its
// big-endian words modulo 2^32. Five bytes get three zeros; eight get none, since the outer % 4
// turns 4 into 0.
quint32 somaVerificacao(QByteArray dados) {
    dados.append((4 - dados.size() % 4) % 4, '\0');
    quint32 soma = 0;
    for (qsizetype i = 0; i < dados.size(); i += 4) {
        soma += u32(dados, i);
    }
    return soma;
}

// The tables of a font file, checking its directory on the way: tags in
// order, binary search fields, aligned offsets, table checksums and the
// checksum of the whole file that head adjusts.
engine::FontTables lerFonte(const QByteArray& fonte) {
    engine::FontTables tabelas;
    EXPECT_EQ(u32(fonte, 0), 0x00010000u);
    const quint16 quantas = u16(fonte, 4);
    // The largest power of two not above the table count gives the three search fields: for 6
    // tables potencia is 4, so they hold 64, 2 and 32.
    quint16 potencia = 1;
    while (potencia * 2 <= quantas) {
        potencia *= 2;
    }
    EXPECT_EQ(u16(fonte, 6), potencia * 16);
    EXPECT_EQ(1 << u16(fonte, 8), potencia);
    EXPECT_EQ(u16(fonte, 10), quantas * 16 - potencia * 16);
    for (int i = 0; i < quantas; ++i) {
        const QByteArray tag = fonte.mid(12 + 16 * i, 4);
        const quint32 inicio = u32(fonte, 12 + 16 * i + 8);
        const QByteArray dados = fonte.mid(inicio, u32(fonte, 12 + 16 * i + 12));
        EXPECT_EQ(inicio % 4, 0u) << tag.constData();
        if (!tabelas.empty()) {
            EXPECT_LT(tabelas.rbegin()->first, tag);
        }
        // The adjustment at offset 8 of head depends on the sum of the whole file, so head's own
        // checksum is taken with those four bytes at zero. The sum after the loop runs over the
        // real bytes and must reach the fixed constant.
        QByteArray semAjuste = dados;
        if (tag == "head") {
            semAjuste.replace(8, 4, QByteArray(4, '\0'));
        }
        EXPECT_EQ(u32(fonte, 12 + 16 * i + 4), somaVerificacao(semAjuste)) << tag.constData();
        tabelas[tag] = dados;
    }
    EXPECT_EQ(somaVerificacao(fonte), 0xB1B0AFBAu);
    return tabelas;
}

// Start and end of every glyph in 'glyf', from 'loca' read in head's format.
std::vector<quint32> posicoes(const engine::FontTables& tabelas) {
    const QByteArray& loca = tabelas.at("loca");
    // Short entries hold half the offset, so 6 means byte 12; long ones hold the offset itself.
    // There is one entry more than there are glyphs: glyph i runs from resultado[i] to resultado[i
    // + 1].
    const bool longa = u16(tabelas.at("head"), 50) == 1;
    std::vector<quint32> resultado;
    for (qsizetype i = 0; i < loca.size(); i += longa ? 4 : 2) {
        resultado.push_back(longa ? u32(loca, i) : 2u * u16(loca, i));
    }
    return resultado;
}

// Reads the contour count that opens the glyph's data; a negative one, such as 0xFFFF read as -1,
// marks a composite. The glyph must have data, as an empty one shares its offset with the next
// glyph.
bool ehComposto(const QRawFont& face, quint32 glifo) {
    engine::FontTables tabelas{{"head", face.fontTable("head")}, {"loca", face.fontTable("loca")}};
    const quint32 inicio = posicoes(tabelas)[glifo];
    return qint16(u16(face.fontTable("glyf"), inicio)) < 0;
}

// Unhinted, as a PDF viewer scales outlines: hinted metrics of this engine
// come from the auto-hinter, which measures reference glyphs (o, x, H, ...)
// that a subset rightly leaves empty.
QRawFont liberationSans() {
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(40);
    fonte.setHintingPreference(QFont::PreferNoHinting);
    return QRawFont::fromFont(fonte);
}

quint32 glifo(const QRawFont& face, const QString& caractere) {
    return face.glyphIndexesForString(caractere).value(0);
}

TEST(SubconjuntoFonteTest, KeptGlyphsKeepOutlinesAndIdsTheRestIsEmpty) {
    const QRawFont face = liberationSans();
    ASSERT_TRUE(engine::hasTrueTypeOutlines(face));
    const quint32 aAgudo = glifo(face, QStringLiteral("Á"));
    const quint32 g = glifo(face, QStringLiteral("g"));
    const quint32 a = glifo(face, QStringLiteral("A"));
    const quint32 z = glifo(face, QStringLiteral("Z"));
    // The test needs one glyph of each sort: a composite, so that a component is pulled in
    // unasked, and a plain outline.
    ASSERT_TRUE(ehComposto(face, aAgudo));
    ASSERT_FALSE(ehComposto(face, g));

    const QByteArray bytes = engine::subsetTrueType(face, {aAgudo, g});
    const engine::FontTables tabelas = lerFonte(bytes);
    const QRawFont subconjunto(bytes, face.pixelSize(), QFont::PreferNoHinting);
    ASSERT_TRUE(subconjunto.isValid());

    // A is only a component of Á; glyph 0 is always kept.
    for (const quint32 mantido : {aAgudo, g, a, 0u}) {
        SCOPED_TRACE(mantido);
        const QPainterPath original = face.pathForGlyph(mantido);
        EXPECT_FALSE(original.isEmpty());
        EXPECT_EQ(subconjunto.pathForGlyph(mantido), original);
        EXPECT_EQ(subconjunto.boundingRect(mantido), face.boundingRect(mantido));
    }
    // Z must have an outline in the face, or its emptiness in the subset would prove nothing.
    EXPECT_FALSE(face.pathForGlyph(z).isEmpty());
    EXPECT_TRUE(subconjunto.pathForGlyph(z).isEmpty());

    // The glyph count stays the same because dropped glyphs keep their slot, which is what lets
    // the kept ones keep their ids.
    EXPECT_EQ(u16(tabelas.at("maxp"), 4), u16(face.fontTable("maxp"), 4));
    EXPECT_EQ(u16(tabelas.at("head"), 50), 0) << "a small glyf takes the short loca";
    for (const char* tag : {"GPOS", "GSUB", "kern", "gasp"}) {
        EXPECT_EQ(tabelas.count(tag), 0u) << tag;
    }
    for (const char* tag : {"cmap", "hmtx", "fpgm", "prep", "cvt ", "name", "OS/2"}) {
        EXPECT_EQ(tabelas.at(tag), face.fontTable(tag)) << tag;
    }
    // 'post' keeps its header (italic angle, underline, pitch) without glyph names.
    EXPECT_EQ(tabelas.at("post").mid(4), face.fontTable("post").mid(4, 28));
    // Version 3.0 of 'post' is the one without names. The mid(4) above has no length limit, so it
    // also checks that the table ends after its 32 header bytes.
    EXPECT_EQ(tabelas.at("post").left(4), QByteArray::fromHex("00030000"));

    std::vector<quint32> todos(u16(face.fontTable("maxp"), 4));
    std::iota(todos.begin(), todos.end(), 0u);
    const QByteArray completo = engine::subsetTrueType(face, todos);
    EXPECT_EQ(u16(lerFonte(completo).at("head"), 50), 1) << "the whole glyf needs the long loca";
    const QRawFont faceCompleta(completo, face.pixelSize(), QFont::PreferNoHinting);
    ASSERT_TRUE(faceCompleta.isValid());
    for (const quint32 id : face.glyphIndexesForString(QStringLiteral("Zçãõ@1"))) {
        EXPECT_EQ(faceCompleta.pathForGlyph(id), face.pathForGlyph(id)) << id;
    }
    EXPECT_LT(bytes.size() * 4, completo.size());
}

TEST(SubconjuntoFonteTest, FacesWithoutTrueTypeOutlinesAreRefused) {
    EXPECT_FALSE(engine::hasTrueTypeOutlines(QRawFont()));
    EXPECT_THROW(engine::subsetTrueType(QRawFont(), {1}), engine::ErroRelatorio);
}

// A hand-made face: glyph 0 and the given glyphs, 'loca' in the long format.
struct FonteFeita {
    std::vector<QByteArray> glifos;
    // Lays the glyphs end to end without padding; each loca entry is the length of glyf so far,
    // and the last one closes the last glyph. GSUB is there to be dropped by the subset.
    engine::FontTables tabelas() const {
        QByteArray glyf;
        QByteArray loca;
        for (const QByteArray& dados : glifos) {
            loca += be32(quint32(glyf.size()));
            glyf += dados;
        }
        loca += be32(quint32(glyf.size()));
        QByteArray head(54, '\0');
        head.replace(12, 4, be32(0x5F0F3CF5));
        head.replace(50, 2, be16(1));
        return {{"head", head},
                {"hhea", QByteArray(36, '\0')},
                {"maxp", be32(0x00005000) + be16(quint16(glifos.size()))},
                {"hmtx", QByteArray(4 * qsizetype(glifos.size()), '\0')},
                {"glyf", glyf},
                {"loca", loca},
                {"GSUB", QByteArray(8, 'x')}};
    }
};

// A contour count of 1 and filler up to tamanho bytes, which must be at least 2. The filler is no
// real outline, so these glyphs suit tests that compare bytes, not drawings.
QByteArray simples(int tamanho, char preenchimento = 's') {
    return be16(1) + QByteArray(tamanho - 2, preenchimento);
}

// A composite glyph whose components carry a 2x2 transform.
QByteArray composto(const std::vector<quint16>& componentes) {
    QByteArray dados = be16(0xFFFF) + QByteArray(8, '\0');
    for (size_t i = 0; i < componentes.size(); ++i) {
        const bool mais = i + 1 < componentes.size();
        // Flags: 0x0001 word arguments, 0x0080 2x2 transform, 0x0020 another component follows.
        // Flags and id, arguments and transform take 4 + 4 + 8 = 16 bytes after the 10-byte
        // header, so composto({2}) has 26 bytes and composto({2, 0}) has 42.
        dados += be16(0x0001 | 0x0080 | (mais ? 0x0020 : 0)) + be16(componentes[i]);
        dados += QByteArray(4 + 8, '\0');
    }
    return dados;
}

// Length of each glyph in a subset, glyph ids as in the face.
std::vector<quint32> tamanhos(const QByteArray& fonte) {
    const std::vector<quint32> inicio = posicoes(lerFonte(fonte));
    std::vector<quint32> resultado;
    for (size_t i = 0; i + 1 < inicio.size(); ++i) {
        resultado.push_back(inicio[i + 1] - inicio[i]);
    }
    return resultado;
}

TEST(SubconjuntoFonteTest, ComponentCyclesEndAndOnlyUsedGlyphsRemain) {
    // 1 -> 2 -> 3 -> 2: a loop in a broken font must not hang the writer.
    const FonteFeita fonte{
        {simples(12), composto({2}), composto({3}), composto({2, 0}), simples(30)}};
    // Only glyph 1 is asked for: 2 and 3 come in as components, 0 is always kept, and 4 must end
    // up empty.
    const QByteArray bytes = engine::subsetTrueTypeTables(fonte.tabelas(), {1});
    const engine::FontTables tabelas = lerFonte(bytes);
    EXPECT_EQ(tabelas.count("GSUB"), 0u);
    const std::vector<quint32> esperado{12, 28, 28, 44, 0};  // 4-byte padded
    EXPECT_EQ(tamanhos(bytes), esperado);
    // 42 is the length before padding. The bytes match the source exactly because the component
    // ids inside need no renumbering.
    EXPECT_EQ(tabelas.at("glyf").mid(posicoes(tabelas)[3], 42), fonte.glifos[3]);
}

TEST(SubconjuntoFonteTest, LocaFormatFollowsTheSizeOfTheNewGlyf) {
    // A short loca reaches at most 2 * 0xFFFF = 131070 bytes. Keeping glyph 2 makes a glyf of 12 +
    // 40 = 52 bytes; keeping glyph 1 makes 12 + 131072 = 131084, which forces the long format.
    const FonteFeita fonte{{simples(12), simples(0x20000, 'g'), simples(40)}};
    const struct {
        std::vector<quint32> glifos;
        quint16 formato;
        std::vector<quint32> tamanhos;
    } casos[] = {
        {{2}, 0, {12, 0, 40}},
        {{1}, 1, {12, 0x20000, 0}},
    };
    for (const auto& caso : casos) {
        const QByteArray bytes = engine::subsetTrueTypeTables(fonte.tabelas(), caso.glifos);
        const engine::FontTables tabelas = lerFonte(bytes);
        EXPECT_EQ(u16(tabelas.at("head"), 50), caso.formato);
        EXPECT_EQ(tabelas.at("loca").size(), 4 * (caso.formato ? 4 : 2));
        EXPECT_EQ(tamanhos(bytes), caso.tamanhos);
        // The requested glyph is the last data in glyf and its length is a multiple of four, so
        // the rest of the table is exactly its bytes.
        EXPECT_EQ(tabelas.at("glyf").mid(posicoes(tabelas)[caso.glifos[0]]),
                  fonte.glifos[caso.glifos[0]]);
    }
}

TEST(SubconjuntoFonteTest, BrokenTablesAreAReportError) {
    // The glyphs take 12, 26, 16 and 6 bytes, so loca holds 0, 12, 38, 54 and 60. The cases rely
    // on these places: entry 2 set to 58 passes entry 3 at 54, and glyph 3 has 6 bytes where a
    // header needs 10.
    const FonteFeita fonte{{simples(12), composto({2}), simples(16), simples(6)}};
    using Tabelas = engine::FontTables;
    const struct {
        const char* nome;
        // Damages the tables in place. Glyph 1 starts at 12, with its component's flags at 22 and
        // id at 24: id 9 is beyond the last glyph, 3, and the more-components flag promises one at
        // 38, where the glyph ends.
        std::function<void(Tabelas&)> estragar;
        std::vector<quint32> glifos;
    } casos[] = {
        {"no glyf", [](Tabelas& t) { t.erase("glyf"); }, {2}},
        {"no hmtx", [](Tabelas& t) { t.erase("hmtx"); }, {2}},
        {"short head", [](Tabelas& t) { t["head"].truncate(40); }, {2}},
        {"bad head magic", [](Tabelas& t) { t["head"][12] = 0; }, {2}},
        {"unknown loca format", [](Tabelas& t) { t["head"][51] = 2; }, {2}},
        {"no glyphs", [](Tabelas& t) { t["maxp"] = be32(0x00005000) + be16(0); }, {}},
        {"short loca", [](Tabelas& t) { t["loca"].chop(1); }, {2}},
        {"loca past glyf", [](Tabelas& t) { t["glyf"].chop(1); }, {2}},
        {"loca going back", [](Tabelas& t) { t["loca"].replace(8, 4, be32(58)); }, {2}},
        {"glyph out of range", [](Tabelas&) {}, {4}},
        {"truncated glyph header", [](Tabelas&) {}, {3}},
        {"component out of range", [](Tabelas& t) { t["glyf"].replace(12 + 12, 2, be16(9)); }, {1}},
        {"truncated component",
         [](Tabelas& t) { t["glyf"].replace(12 + 10, 2, be16(0x0001 | 0x0080 | 0x0020)); },
         {1}},
    };
    for (const auto& caso : casos) {
        Tabelas tabelas = fonte.tabelas();
        caso.estragar(tabelas);
        EXPECT_THROW(engine::subsetTrueTypeTables(tabelas, caso.glifos), engine::ErroRelatorio)
            << caso.nome;
    }
    // The same font undamaged passes, so the throws above come from the damage or the glyph asked
    // for. The short glyph 3 does not matter here, as glyph 1 brings in only 2 and 0.
    EXPECT_NO_THROW(engine::subsetTrueTypeTables(fonte.tabelas(), {1}));
}

}  // namespace
