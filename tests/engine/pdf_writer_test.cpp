// The PDF read back as a user would: every value with its accents, fonts
// embedded, a clean file, and an earlier PDF intact after any failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "engine/erro_relatorio.h"
#include "engine/project.h"
#include "motor_teste.h"
#include "support/pasta_temporaria.h"

namespace {

// Sizes here fix the page count the first test expects. A4 leaves 297 - 20 = 277 mm between the
// margins; less 8 of header and 6 of footer that is 263, so a column takes six rows of 40. Across,
// 190 less the gap of 10 gives two columns of 90, wide enough for the 88 mm boxes. The fonts go by
// their Windows names on purpose, since the first test checks which faces replace them.
const char kNotas[] = R"(
<page size="A4" margins="10" columns="2" columnGap="10"/>
<style name="normal" font="Arial" size="10"/>
<pageHeader height="8">
  <text x="0" y="0" width="190" height="6" font="Times New Roman" size="12" bold="true"
        align="center">$P{titulo}</text>
</pageHeader>
<detail connection="rvds_promissoria" height="40">
  <rect x="0" y="0" width="88" height="38" border="0.3" fill="#f0f0f0"/>
  <text x="2" y="2" width="84" height="5" style="normal" bold="true">Nº $F{numero}</text>
  <text x="2" y="8" width="84" height="10" style="normal" stretch="true">$F{recebedor}</text>
  <text x="2" y="19" width="84" height="5" font="Courier New" size="9">$F{valor}</text>
  <barcode x="2" y="25" width="50" height="12" value="$F{numero}"/>
  <line x1="55" y1="36" x2="86" y2="36" width="0.2"/>
</detail>
<pageFooter height="6">
  <pageNumber x="0" y="0" width="190" height="5" font="Tahoma" size="8" align="right"/>
</pageFooter>
)";

// GoogleTest builds a new fixture for each test, so rows, files and connections from one test do
// not reach the next. A test adds the rows it needs with notas(), writes further templates into
// pasta_ and runs them through projeto().
class GravadorPdfTest : public ::testing::Test {
  protected:
    // The dataset starts without rows and is published under the name that the template's detail
    // band uses as its connection. Tests append rows after this publish and expect them in the
    // PDF, so notas() has to run before executeToPdf(), not before the fixture is built.
    GravadorPdfTest()
        : notas_(teste::dados(QStringLiteral("cds_promiss"),
                              {QStringLiteral("numero:20"), QStringLiteral("recebedor:100"),
                               QStringLiteral("valor:40")},
                              {})) {
        conexoes_.publish(QStringLiteral("rvds_promissoria"), notas_);
        pasta_.gravar(QStringLiteral("dados/promissoria.xml"),
                      teste::xmlModelo(QString::fromUtf8(kNotas)));
    }

    // The last digit of numero is i % 10, so numbers repeat every ten notes: notes 10 and 20 both
    // get 789100031550. The value stays at twelve digits whatever i is, while recebedor and valor
    // carry i itself and so tell the notes apart.
    void notas(int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            notas_.append();
            notas_.setField(QStringLiteral("numero"), QStringLiteral("78910003155%1").arg(i % 10));
            notas_.setField(QStringLiteral("recebedor"),
                            QStringLiteral("José Conceição Ávila Júnior, nº %1").arg(i));
            notas_.setField(QStringLiteral("valor"), QStringLiteral("R$ %1,50 (ÇÃÕÉÜ)").arg(i));
            notas_.post();
        }
    }

    // The project is built on the fixture's conexoes_, so use it while the fixture lives. The
    // title parameter is set for each model, including those with no $P{titulo}. In
    // projeto()->executeToPdf(...) the temporary pointer lasts until the full expression ends,
    // which covers the whole run.
    std::unique_ptr<engine::Project> projeto(
        const QString& modelo = QStringLiteral("dados/promissoria.xml")) {
        auto resultado = std::make_unique<engine::Project>(conexoes_);
        resultado->setTemplateFile(pasta_.caminho(modelo));
        resultado->setParameter(QStringLiteral("titulo"),
                                QStringLiteral("Promissórias — São Paulo"));
        return resultado;
    }

    // Names in the folder besides the ones expected, e.g. temporary files.
    QStringList sobras(const QString& pasta, const QStringList& esperados) {
        // Hidden is asked for so that a temporary file whose name starts with a dot is listed too.
        // An expected name that is absent goes unnoticed here, because only extras are returned;
        // callers check the expected files separately.
        QStringList nomes = QDir(pasta_.caminho(pasta))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& nome : esperados) {
            nomes.removeAll(nome);
        }
        return nomes;
    }

    // Members are destroyed in reverse order: the connections go before the dataset published in
    // them, and the folder goes last. Keep this order when adding a member that uses one of these.
    PastaTemporaria pasta_;
    engine::Dataset notas_;
    engine::Connections conexoes_;
};

TEST_F(GravadorPdfTest, TextReadsBackWithAccentsFromAValidPdfWithEmbeddedFonts) {
    notas(25);  // 2 columns, 6 rows a page: 3 pages
    const QString pdf = pasta_.caminho(QStringLiteral("dados/promissoria.pdf"));
    projeto()->executeToPdf(pdf);

    const QStringList paginas = teste::textoPdf(pdf);
    // Twelve notes fit a page, so 25 give 12 + 12 + 1. This is an ASSERT because the loop below
    // indexes three pages and would run past the end of a shorter list.
    ASSERT_EQ(paginas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Promissórias — São Paulo")));
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Página %1 de 3").arg(i + 1)));
    }
    const QString tudo = paginas.join(u'\n');
    for (int i = 1; i <= 25; ++i) {
        EXPECT_TRUE(tudo.contains(QStringLiteral("José Conceição Ávila Júnior, nº %1").arg(i)))
            << i;
        // The currency sign before the number and the comma after it pin the match to one note:
        // "R$ 1,50" is not found inside "R$ 11,50".
        EXPECT_TRUE(tudo.contains(QStringLiteral("R$ %1,50 (ÇÃÕÉÜ)").arg(i))) << i;
    }
    // notes 10 and 20: the number and the bar code's text, exactly the code
    EXPECT_EQ(tudo.count(QStringLiteral("789100031550")), 4);

    // qpdf returns a status other than 0 for warnings as well as for errors, so a file that it can
    // read but complains about fails here too.
    const teste::Saida check =
        teste::executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.status, 0) << check.texto.toStdString();

    // Every font embedded; the Windows names became metric-compatible faces.
    const teste::Saida fontes = teste::executar(QStringLiteral("pdffonts"), {pdf});
    // pdffonts prints a line of column titles and a line of dashes before the fonts; mid(2) drops
    // both.
    const QStringList linhas = fontes.texto.split(u'\n', Qt::SkipEmptyParts).mid(2);
    // The template's sans, serif and monospaced families need at least three fonts. The count also
    // keeps the loop below from passing merely because pdffonts listed nothing.
    EXPECT_GE(linhas.size(), 3) << fontes.texto.toStdString();
    for (const QString& linha : linhas) {
        EXPECT_TRUE(linha.contains(QStringLiteral(" yes "))) << linha.toStdString();
    }
    EXPECT_TRUE(fontes.texto.contains(QStringLiteral("LiberationSans")))
        << fontes.texto.toStdString();
    EXPECT_TRUE(fontes.texto.contains(QStringLiteral("LiberationMono")))
        << fontes.texto.toStdString();
    EXPECT_TRUE(fontes.texto.contains(QStringLiteral("LiberationSerif")))
        << fontes.texto.toStdString();
}

TEST_F(GravadorPdfTest, FailuresLeaveTheEarlierPdfAndNoTemporaryFiles) {
    notas(3);
    // This template is well-formed but names a field that the dataset lacks, so its failure comes
    // from the report's content and not from a missing file.
    pasta_.gravar(QStringLiteral("dados/ruim.xml"),
                  teste::xmlModelo(QStringLiteral("<detail connection=\"rvds_promissoria\" "
                                                  "height=\"5\"><text x=\"0\" y=\"0\" width=\"9\" "
                                                  "height=\"5\">$F{nada}</text></detail>")));
    // Six bytes that are no PDF at all: a later read shows at once whether a failed run touched
    // the file, since real output would start with %PDF-.
    pasta_.gravar(QStringLiteral("dados/promissoria.pdf"), QByteArray("ANTIGO"));
    pasta_.criarPasta(QStringLiteral("dados/pasta.pdf"));
    // Two cases fail on the template and two on the destination. falta.xml is never written,
    // pasta.pdf is the folder made above, and nfe/pdf does not exist. The first two aim at the
    // earlier PDF itself, so they are the ones that could overwrite it.
    const struct {
        const char* modelo;
        const char* saida;
        const char* mensagem;
    } casos[] = {
        {"dados/ruim.xml", "dados/promissoria.pdf", "campo desconhecido: nada"},
        {"dados/falta.xml", "dados/promissoria.pdf", "arquivo de modelo não encontrado"},
        {"dados/promissoria.xml", "dados/pasta.pdf", "existe uma pasta com esse nome"},
        {"dados/promissoria.xml", "nfe/pdf/x.pdf", "não existe"},
    };
    for (const auto& caso : casos) {
        // ADD_FAILURE is reached only when nothing was thrown. An exception of another type is not
        // caught here and makes GoogleTest fail the whole test, so the remaining cases would not
        // run.
        try {
            projeto(QString::fromLatin1(caso.modelo))
                ->executeToPdf(pasta_.caminho(QString::fromLatin1(caso.saida)));
            ADD_FAILURE() << caso.modelo << " " << caso.saida;
        } catch (const engine::ErroRelatorio& erro) {
            // The messages hold accented letters and are decoded as UTF-8; the paths above are
            // plain ASCII, for which fromLatin1 is enough.
            EXPECT_TRUE(erro.mensagem().contains(QString::fromUtf8(caso.mensagem)))
                << erro.mensagem().toStdString();
        }
        // The state of the folder is checked after each case, so damage or a leftover shows up in
        // the case that caused it and not only at the end of the loop.
        EXPECT_EQ(pasta_.ler(QStringLiteral("dados/promissoria.pdf")), QByteArray("ANTIGO"));
        EXPECT_TRUE(QFileInfo(pasta_.caminho(QStringLiteral("dados/pasta.pdf"))).isDir());
        EXPECT_EQ(sobras(QStringLiteral("dados"),
                         {"promissoria.xml", "ruim.xml", "promissoria.pdf", "pasta.pdf"}),
                  QStringList());
    }
    // A successful run replaces the earlier PDF and leaves nothing else.
    projeto()->executeToPdf(pasta_.caminho(QStringLiteral("dados/promissoria.pdf")));
    // The same path held ANTIGO until now, so the PDF signature proves that the file was replaced
    // and not left as it was.
    EXPECT_TRUE(pasta_.ler(QStringLiteral("dados/promissoria.pdf")).startsWith("%PDF-"));
    EXPECT_EQ(sobras(QStringLiteral("dados"),
                     {"promissoria.xml", "ruim.xml", "promissoria.pdf", "pasta.pdf"}),
              QStringList());
}

// Characters beyond Latin-1, underlined text and a picture with transparency
// survive the trip: the text reads back and the picture keeps its pixels and
// its mask.
TEST_F(GravadorPdfTest, TextBeyondLatin1AndTransparentPicturesReadBack) {
    // The picture mixes both extremes of alpha: 20 opaque pixels, the left half of row 5, on 780
    // fully transparent ones. An image without transparency would give no reason to expect a soft
    // mask below.
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int x = 0; x < 20; ++x) {
        logo.setPixelColor(x, 5, QColor(200, 30, 30));
    }
    // PNG is lossless and stores alpha, so the report starts from the exact pixels and mask drawn
    // here.
    const QString png = pasta_.caminho(QStringLiteral("dados/logo.png"));
    ASSERT_TRUE(logo.save(png));
    pasta_.gravar(
        QStringLiteral("dados/outro.xml"),
        teste::xmlModelo(
            QStringLiteral(
                "<title height=\"40\">"
                "<text x=\"0\" y=\"0\" width=\"150\" height=\"6\" font=\"Arial\" size=\"11\" "
                "underline=\"true\">Preço € 10 — “promoção” Ωmega</text>"
                "<text x=\"0\" y=\"8\" width=\"150\" height=\"6\" font=\"Verdana\" "
                "italic=\"true\" bold=\"true\">Atenção: São Tomé</text>"
                "<image x=\"0\" y=\"15\" width=\"40\" height=\"20\" file=\"%1\"/>"
                "</title>")
                .arg(png)));
    const QString pdf = pasta_.caminho(QStringLiteral("dados/outro.pdf"));
    projeto(QStringLiteral("dados/outro.xml"))->executeToPdf(pdf);

    // Pages are joined before searching, so the checks do not depend on which page the text fell
    // on.
    const QString texto = teste::textoPdf(pdf).join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Preço € 10 — “promoção” Ωmega")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Atenção: São Tomé"))) << texto.toStdString();
    const teste::Saida check =
        teste::executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.status, 0) << check.texto.toStdString();
    // One picture 40 x 20 with its soft mask, both kept as they were.
    const teste::Saida imagens =
        teste::executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // As with pdffonts, the first two lines of the listing are headings. What remains is one line
    // for each image object, and a soft mask counts as an object of its own, hence two lines for
    // one picture.
    const QStringList linhas = imagens.texto.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(linhas.size(), 2) << imagens.texto.toStdString();
    // simplified() squeezes the column padding to single spaces, which lets one string match
    // several columns: type, width, height, colour space, components, bits and encoding. The final
    // "image" means plain raster data; a JPEG would be listed as "jpeg" there.
    EXPECT_TRUE(linhas[0].simplified().contains(QStringLiteral("image 40 20 rgb 3 8 image")))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].simplified().contains(QStringLiteral("smask 40 20 gray 1 8 image")))
        << linhas[1].toStdString();
}

// Text is drawn one byte a character, in literal strings of the fonts' own
// one-byte codes: a report's text reads back whole, also past 256 distinct
// glyphs of one face (a second group of codes) and with the string
// delimiters and the codes of line ends escaped.
TEST_F(GravadorPdfTest, TextIsWrittenOneByteACharacterAndReadsBack) {
    // The ranges add 94 ASCII, 64 Latin-1, 128 Latin Extended-A, 56 Greek and 64 Cyrillic
    // characters, 406 together. One byte has 256 codes, so a single one-byte font cannot hold
    // them; shrinking the ranges below that would leave the second group untested.
    QString muitas;  // some 350 distinct letters of one face
    for (char32_t c = 0x21; c < 0x7F; ++c) {
        muitas += QChar(c);
    }
    for (char32_t c = 0xC0; c <= 0xFF; ++c) {
        muitas += QChar(c);
    }
    for (char32_t c = 0x100; c < 0x180; ++c) {
        muitas += QChar(c);
    }
    for (char32_t c = 0x391; c <= 0x3C9; ++c) {
        // U+03A2 is an unassigned code point in the middle of the Greek capitals, so no glyph
        // could be expected for it.
        if (c != 0x3A2) {
            muitas += QChar(c);
        }
    }
    for (char32_t c = 0x410; c < 0x450; ++c) {
        muitas += QChar(c);
    }
    // The first line carries what a PDF literal string has to escape, both parentheses and the
    // backslash, next to accented letters and to signs outside Latin-1.
    QStringList linhas = {QStringLiteral("Preço (à vista) \\ R$ 10,00 — “promoção” € Ωmega")};
    // 406 characters make eleven pieces, the last with 6, since mid() stops at the end of the
    // string. With the line above that is twelve boxes 7 mm apart, and the title is made 12 x 7 =
    // 84 mm high to hold them.
    for (qsizetype i = 0; i < muitas.size(); i += 40) {
        linhas += muitas.mid(i, 40);
    }
    QString corpo = QStringLiteral("<title height=\"%1\">").arg(linhas.size() * 7);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // The pieces contain <, & and quotes, which have to be escaped to keep the XML
        // well-formed. The text is filled in by the last arg(), so a percent sign inside it is not
        // searched for place markers again.
        corpo += QStringLiteral(
                     "<text x=\"0\" y=\"%1\" width=\"190\" height=\"6\" font=\"Arial\" "
                     "size=\"10\">%2</text>")
                     .arg(i * 7)
                     .arg(linhas[i].toHtmlEscaped());
    }
    pasta_.gravar(QStringLiteral("dados/bytes.xml"),
                  teste::xmlModelo(corpo + QStringLiteral("</title>")));
    const QString pdf = pasta_.caminho(QStringLiteral("dados/bytes.pdf"));
    projeto(QStringLiteral("dados/bytes.xml"))->executeToPdf(pdf);

    const QString texto = teste::textoPdf(pdf).join(u'\n');
    // The comparison uses the unescaped lines, so both the XML escapes and the PDF string escapes
    // must have been undone by the time the text is read back.
    for (const QString& linha : linhas) {
        EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
    }
    const teste::Saida check =
        teste::executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.status, 0) << check.texto.toStdString();

    // The content stream, inflated: strings of one byte a glyph, no hex
    // strings of two-byte glyph ids; two fonts for the one face.
    const QString aberto = pasta_.caminho(QStringLiteral("dados/aberto.pdf"));
    // Streams are inflated so that the drawing operators can be searched as bytes, and object
    // streams are disabled so that dictionaries, such as those of the fonts, stand in the file as
    // plain objects.
    const teste::Saida qdf = teste::executar(
        QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"),
                                 QStringLiteral("--object-streams=disable"), pdf, aberto});
    ASSERT_EQ(qdf.status, 0) << qdf.texto.toStdString();
    QFile arquivo(aberto);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    // In Latin-1 E7 is ç and E0 is à, so those letters must appear as single bytes. The
    // parentheses and the backslash must each have a backslash before them. The pattern ends
    // before the long dash, which has no Latin-1 code.
    EXPECT_TRUE(bytes.contains("(Pre\xE7o \\(\xE0 vista\\) \\\\ R$ 10,00 "))
        << "Latin-1 kept as it is";
    // fromLatin1 turns each byte into one character, so binary parts of the file pass through
    // without decoding errors. The pattern needs at least four hex digits, which is one two-byte
    // glyph id.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("<[0-9A-F]{4,}>\\s*Tj"))
                     .match(QString::fromLatin1(bytes))
                     .hasMatch());
    // The 406 characters need a second font resource for the same face, and this is the name it
    // must have. Identity-H is the PDF encoding for two-byte codes, so its absence confirms that
    // neither group fell back to them.
    EXPECT_TRUE(bytes.contains("/F0.1 "));
    EXPECT_FALSE(bytes.contains("/Identity-H"));
}

// A face without TrueType outlines (a CFF or Type 1 face) is still embedded,
// through Qt's own PDF engine, and its text reads back.
TEST_F(GravadorPdfTest, FacesWithoutTrueTypeOutlinesAreEmbeddedToo) {
    // The machine must have the C059 face installed. With a substitute the text might still read
    // back, which is why the font list is searched for the name as well.
    pasta_.gravar(QStringLiteral("dados/cff.xml"),
                  teste::xmlModelo(QStringLiteral(
                      "<title height=\"10\"><text x=\"0\" y=\"0\" width=\"150\" height=\"8\" "
                      "font=\"C059\" size=\"12\">Orçamento nº 15 — São Paulo</text></title>")));
    const QString pdf = pasta_.caminho(QStringLiteral("dados/cff.pdf"));
    projeto(QStringLiteral("dados/cff.xml"))->executeToPdf(pdf);

    EXPECT_TRUE(
        teste::textoPdf(pdf).join(u'\n').contains(QStringLiteral("Orçamento nº 15 — São Paulo")));
    const teste::Saida fontes = teste::executar(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fontes.texto.contains(QStringLiteral("C059"))) << fontes.texto.toStdString();
    for (const QString& linha : fontes.texto.split(u'\n', Qt::SkipEmptyParts).mid(2)) {
        EXPECT_TRUE(linha.contains(QStringLiteral(" yes "))) << linha.toStdString();
    }
}

// Words land where the page model put them: left edge, right edge and
// centre of their boxes, and the top of the line, read back from the PDF.
TEST_F(GravadorPdfTest, WordsSitWhereTheirBoxesAre) {
    // This template has no page header, so the title starts at the margin and each position is the
    // margin of 10 mm plus the box's own offset. A box at x 10 with width 100 runs from 20 to 120
    // mm, with its centre at 70.
    pasta_.gravar(
        QStringLiteral("dados/posicoes.xml"),
        teste::xmlModelo(QStringLiteral(
            "<page size=\"A4\" margins=\"10\"/>"
            "<title height=\"60\">"
            "<text x=\"10\" y=\"20\" width=\"100\" height=\"6\" font=\"Arial\" "
            "size=\"12\">Esquerda</text>"
            "<text x=\"10\" y=\"30\" width=\"100\" height=\"6\" font=\"Arial\" "
            "size=\"12\" bold=\"true\" align=\"right\">Direita</text>"
            "<pageNumber x=\"10\" y=\"40\" width=\"100\" height=\"6\" font=\"Courier New\" "
            "size=\"10\" align=\"center\"/>"
            "</title>")));
    const QString pdf = pasta_.caminho(QStringLiteral("dados/posicoes.pdf"));
    projeto(QStringLiteral("dados/posicoes.xml"))->executeToPdf(pdf);

    // The option -bbox makes pdftotext write one <word> element with its corners for each word,
    // and the final "-" sends that to standard output, where executar can pick it up.
    const teste::Saida caixas = teste::executar(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A word that occurs twice keeps only its last box. "Página 1 de 1" has two words "1" under
    // one key, so the checks below look up only words that occur once.
    QHash<QString, QRectF> palavras;  // in points, from the page's top left
    // The raw string has its own delimiter because the pattern contains a parenthesis followed by
    // a quote, which would end a plain raw string early.
    const QRegularExpression palavra(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = palavra.globalMatch(caixas.texto); it.hasNext();) {
        const auto m = it.next();
        palavras.insert(m.captured(5),
                        QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    // A point is 1/72 inch and an inch is 25.4 mm: 20 mm become 56.7 points. The tolerance of 0.3
    // points used for the side edges is about 0.1 mm.
    const auto pontos = [](double mm) { return mm * 72.0 / 25.4; };
    ASSERT_TRUE(palavras.contains(QStringLiteral("Esquerda"))) << caixas.texto.toStdString();
    EXPECT_NEAR(palavras[QStringLiteral("Esquerda")].left(), pontos(20), 0.3);
    EXPECT_NEAR(palavras[QStringLiteral("Esquerda")].top(), pontos(30), 1.0);
    ASSERT_TRUE(palavras.contains(QStringLiteral("Direita"))) << caixas.texto.toStdString();
    EXPECT_NEAR(palavras[QStringLiteral("Direita")].right(), pontos(120), 0.3);
    EXPECT_NEAR(palavras[QStringLiteral("Direita")].top(), pontos(40), 1.0);
    ASSERT_TRUE(palavras.contains(QStringLiteral("Página"))) << caixas.texto.toStdString();
    ASSERT_TRUE(palavras.contains(QStringLiteral("de"))) << caixas.texto.toStdString();
    // "Página 1 de 1" in a monospaced face: the last " 1" is as wide as "de".
    const double esquerda = palavras[QStringLiteral("Página")].left();
    const double direita =
        palavras[QStringLiteral("de")].right() + palavras[QStringLiteral("de")].width();
    // Worked through: at 10 pt each Courier-like character is about 6 points wide, so the 13
    // characters take 78. Centred on 70 mm, or 198.4 points, they start near 159.4 and end near
    // 237.4. The word "de" ends two characters, 12 points, before that.
    EXPECT_NEAR((esquerda + direita) / 2.0, pontos(70), 0.5);
}

// Registers a copy of Liberation Sans Regular (no bold, no italic face)
// under the family "<nome> Sans", nome being ten letters like "Liberation"
// so that every table stays whole, with the OS/2 fsType given. Returns the
// application font id, or -1.
int registrarCopiaDaLiberation(const char* nome, quint16 fsType) {
    QFile original(
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    // A missing font file ends here with -1, which callers catch with ASSERT_GE. The length check
    // protects the loop below, which reads ten letters of nome, and the same-length replacement
    // that keeps each table at its offset.
    if (!original.open(QIODevice::ReadOnly) || std::strlen(nome) != 10) {
        return -1;
    }
    QByteArray fonte = original.readAll();
    QByteArray utf16De;
    QByteArray utf16Para;
    // Font names are stored both as single bytes and as UTF-16 with the high byte first, so each
    // letter is also built with a zero byte before it. Replacing only one form would leave the old
    // family name in the other.
    for (int i = 0; i < 10; ++i) {
        utf16De += '\0';
        utf16De += "Liberation"[i];
        utf16Para += '\0';
        utf16Para += nome[i];
    }
    fonte.replace(QByteArray("Liberation"), QByteArray(nome));
    fonte.replace(utf16De, utf16Para);
    // A TrueType file has its table count at byte 4 and, from byte 12, one 16-byte record a table:
    // tag, checksum, offset, length. The offset is therefore at record + 8, and fsType is 8 bytes
    // into the OS/2 table. Numbers are big-endian.
    const int tabelas = qFromBigEndian<quint16>(fonte.constData() + 4);
    for (int i = 0; i < tabelas; ++i) {
        const char* registro = fonte.constData() + 12 + 16 * i;
        if (QByteArrayView(registro, 4) == QByteArrayView("OS/2")) {
            qToBigEndian<quint16>(fsType, fonte.data() + qFromBigEndian<quint32>(registro + 8) + 8);
        }
    }
    return QFontDatabase::addApplicationFontFromData(fonte);
}

// The first page of pdf as pdftoppm draws it at 72 dpi (null on failure).
QImage primeiraPagina(const QString& pdf) {
    // pdftoppm takes a name without extension and adds .png itself; with -singlefile it draws one
    // page and puts no page number in the name. At 72 dpi one pixel is one point, so rows can be
    // worked out from millimetres.
    const QString png = pdf + QStringLiteral("-pagina");
    if (teste::executar(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, png})
            .status != 0) {
        return {};
    }
    return QImage(png + QStringLiteral(".png"));
}

// Pixels of image rows [top, bottom) that pass the test.
template <typename Teste>
int contarPixels(const QImage& imagem, int top, int bottom, Teste teste) {
    int total = 0;
    // The range is cut to the image, so a caller may pass a band that reaches past an edge. An
    // empty band or a null image gives 0.
    for (int y = std::max(0, top); y < std::min(bottom, imagem.height()); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            total += teste(imagem.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return total;
}

// A face whose licence forbids embedding is not embedded: its text is drawn
// as outlines.
TEST_F(GravadorPdfTest, FacesWhoseLicenceForbidsEmbeddingAreNotEmbedded) {
    // fsType 2: "restricted licence".
    const int id = registrarCopiaDaLiberation("Restricted", 2);
    ASSERT_GE(id, 0);
    pasta_.gravar(QStringLiteral("dados/restrita.xml"),
                  teste::xmlModelo(QStringLiteral(
                      "<title height=\"10\"><text x=\"0\" y=\"0\" width=\"150\" height=\"8\" "
                      "font=\"Restricted Sans\" size=\"12\">Texto restrito</text></title>")));
    const QString pdf = pasta_.caminho(QStringLiteral("dados/restrita.pdf"));
    projeto(QStringLiteral("dados/restrita.xml"))->executeToPdf(pdf);
    // The face must stay registered until the PDF is written. It is removed straight after, so
    // later tests in this process do not find it.
    QFontDatabase::removeApplicationFont(id);

    const teste::Saida fontes = teste::executar(QStringLiteral("pdffonts"), {pdf});
    EXPECT_FALSE(fontes.texto.contains(QStringLiteral("Restricted"))) << fontes.texto.toStdString();
    // A PDF that dropped the text altogether would also list no such font, so the page is drawn
    // and its ink counted to show that the words are there.
    const QImage pagina = primeiraPagina(pdf);
    ASSERT_FALSE(pagina.isNull());
    // Dark pixels where the line is: about 100 for "Texto restrito" in 12 pt.
    const int tinta =
        contarPixels(pagina, 0, pagina.height(), [](QColor c) { return qGray(c.rgb()) < 128; });
    EXPECT_GT(tinta, 50);
    const teste::Saida check =
        teste::executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.status, 0) << check.texto.toStdString();
}

// Bold asked of a family without a bold face thickens each line in that
// line's own colour, also when the colour changes between bold lines.
TEST_F(GravadorPdfTest, SyntheticBoldStrokesInEachLinesColour) {
    // The copy comes from the regular face alone, so no bold exists under this family name and the
    // writer has to thicken the letters itself. An fsType of 0 sets no embedding restriction,
    // which keeps this apart from the restricted case.
    const int id = registrarCopiaDaLiberation("Singleface", 0);
    ASSERT_GE(id, 0);
    pasta_.gravar(QStringLiteral("dados/negrito.xml"),
                  teste::xmlModelo(QStringLiteral(
                      "<page size=\"A4\" margins=\"10\"/><title height=\"40\">"
                      "<text x=\"0\" y=\"0\" width=\"150\" height=\"12\" font=\"Singleface Sans\" "
                      "size=\"24\" bold=\"true\" color=\"#ff0000\">VERMELHO</text>"
                      "<text x=\"0\" y=\"20\" width=\"150\" height=\"12\" font=\"Singleface Sans\" "
                      "size=\"24\" bold=\"true\" color=\"#0000ff\">AZUL AZUL</text>"
                      "</title>")));
    const QString pdf = pasta_.caminho(QStringLiteral("dados/negrito.pdf"));
    projeto(QStringLiteral("dados/negrito.xml"))->executeToPdf(pdf);
    QFontDatabase::removeApplicationFont(id);

    const QImage pagina = primeiraPagina(pdf);
    ASSERT_FALSE(pagina.isNull());
    // Both channels are tested because white paper is high in red and in blue: a limit on one
    // alone would count the background. Pale edge pixels such as (255, 128, 128) are left out too.
    const auto vermelho = [](QColor c) { return c.red() > 150 && c.blue() < 100; };
    const auto azul = [](QColor c) { return c.blue() > 150 && c.red() < 100; };
    // At 72 dpi the first line spans about rows 28-62, the second 85-119.
    EXPECT_GT(contarPixels(pagina, 20, 70, vermelho), 100);
    // The bands leave a margin around each line and do not overlap. The second box starts at 10 +
    // 20 = 30 mm, row 85, and ends at 42 mm, row 119, inside 78 to 130.
    EXPECT_GT(contarPixels(pagina, 78, 130, azul), 100);
    // The blue count could be met by the letters' fill alone. Requiring no red here is what
    // catches a stroke that kept the colour of the line before.
    EXPECT_EQ(contarPixels(pagina, 78, 130, vermelho), 0);
}

}  // namespace
