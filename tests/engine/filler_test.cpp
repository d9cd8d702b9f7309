// Fill rules that can break: column order, stretching across a page end,
// page numbers, hidden empty texts, pictures from bytes, bar codes, line
// breaks, references to other connections and unknown names.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>

#include "engine/erro_relatorio.h"
#include "engine/filler.h"
#include "engine/units.h"
#include "motor_teste.h"
#include "support/pasta_temporaria.h"

namespace {

using engine::Document;
using engine::ItemKind;
using engine::mmToDots;

// Fills small XML templates in memory and checks the pages that come out: the order of the texts,
// the rectangles of the items, the decoded pictures and the bars. Many tests go through preencher,
// which turns a list of values into one-field records, publishes them and runs engine::fill; tests
// that need several datasets, parameters or a page sink call engine::fill themselves. Expected
// places are worked out in millimetres, converted with mmToDots and compared with a tolerance of
// 1. Page coordinates include the margin, so an area with a margin of 10 starts at 10 mm.
QStringList numerados(const QString& prefixo, int quantos) {
    QStringList resultado;
    // Counting starts at 1, so numerados("R", 3) gives R1, R2, R3 and a number in an expected text
    // is the place of its record.
    for (int i = 1; i <= quantos; ++i) {
        resultado << prefixo + QString::number(i);
    }
    return resultado;
}

// Turns each value into a record with a single field, the row shape teste::dados takes. An empty
// list gives a dataset without records.
std::vector<QStringList> registros(const QStringList& valores) {
    std::vector<QStringList> resultado;
    for (const QString& valor : valores) {
        resultado.push_back({valor});
    }
    return resultado;
}

// Fills body with the one-field dataset "rds_x" (field n) holding valores.
Document preencher(const QString& corpo, const QStringList& valores) {
    const engine::Dataset dataset =
        teste::dados(QStringLiteral("cds_x"), {QStringLiteral("n")}, registros(valores));
    engine::Connections conexoes;
    // Templates refer to the published name rds_x, not to the dataset's own name cds_x.
    conexoes.publish(QStringLiteral("rds_x"), dataset);
    return engine::fill(teste::modelo(corpo), conexoes, engine::Parameters());
}

// Top left corner of the one item with this text. When the text is missing or appears more than
// once the result is (-1, -1), which fails the comparisons below because they expect places at or
// beyond the 10 mm margin.
QPointF posicao(const Document& documento, int pagina, const QString& texto) {
    const auto itens = teste::itensComTexto(documento, pagina, texto);
    return itens.size() == 1 ? itens[0].rect.topLeft() : QPointF(-1, -1);
}

TEST(PreenchimentoTest, DetailsFillColumnsAcrossThenRowsThenPages) {
    // Area 80 x 80 mm; 3 columns of 23.33 mm with 5 mm gaps; 2 rows a page.
    const Document documento = preencher(
        QStringLiteral("<page size=\"100x100\" margins=\"10\" columns=\"3\" columnGap=\"5\"/>"
                       "<detail connection=\"rds_x\" height=\"40\">"
                       "<text x=\"0\" y=\"0\" width=\"20\" height=\"5\">$F{n}</text></detail>"),
        numerados(QStringLiteral("R"), 8));
    ASSERT_EQ(documento.pageCount(), 2);
    struct Lugar {
        int pagina, coluna, linha;
    };
    // Page, column and row of R1 to R8. Six records fill a page, so R7 opens the second one.
    const Lugar lugares[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 1},
                             {0, 1, 1}, {0, 2, 1}, {1, 0, 0}, {1, 1, 0}};
    // Distance between the left edges of two columns: 70 / 3 + 5 = 28.33 mm. The third column
    // therefore starts at 10 + 2 * 28.33 = 66.67 mm.
    const double passo = (80.0 - 10.0) / 3.0 + 5.0;
    for (int i = 0; i < 8; ++i) {
        const QPointF onde =
            posicao(documento, lugares[i].pagina, QStringLiteral("R%1").arg(i + 1));
        EXPECT_NEAR(onde.x(), mmToDots(10 + lugares[i].coluna * passo), 1) << "R" << i + 1;
        // Rows are one detail height apart: R4, in row 1, starts at 10 + 40 = 50 mm.
        EXPECT_NEAR(onde.y(), mmToDots(10 + lugares[i].linha * 40), 1) << "R" << i + 1;
    }
}

TEST(PreenchimentoTest, StretchedDetailThatDoesNotFitMovesToTheNextPage) {
    // Area 80 x 100 mm; details of 20 mm: four fit, the fifth stretches to
    // ten lines (about 40 mm) and must start the second page whole.
    QStringList valores = numerados(QStringLiteral("curto "), 4);
    // The fifth value is one text of ten lines joined by \r. Four details of 20 mm leave 20 mm
    // free, so at its declared height it would still fit; it moves to the next page just because
    // the stretched height is measured first.
    valores << numerados(QStringLiteral("L"), 10).join(u'\r') << QStringLiteral("curto 6");
    const Document documento = preencher(
        QStringLiteral("<page size=\"100x120\" margins=\"10\"/>"
                       "<detail connection=\"rds_x\" height=\"20\">"
                       "<text x=\"0\" y=\"0\" width=\"80\" height=\"5\" stretch=\"true\">$F{n}"
                       "</text></detail>"),
        valores);
    ASSERT_EQ(documento.pageCount(), 2);
    EXPECT_EQ(teste::textos(documento, 0), numerados(QStringLiteral("curto "), 4));
    const QStringList segunda = teste::textos(documento, 1);
    EXPECT_EQ(segunda, numerados(QStringLiteral("L"), 10) << QStringLiteral("curto 6"));
    // The moved detail begins at the top margin, with no part of it left on the first page.
    EXPECT_NEAR(posicao(documento, 1, QStringLiteral("L1")).y(), mmToDots(10), 1);
    const double abaixo =
        teste::itensComTexto(documento, 1, QStringLiteral("L10"))[0].rect.bottom();
    // The next detail starts where the last line ends. The 15 mm that lay under the unstretched
    // box are not added below the grown text.
    EXPECT_NEAR(posicao(documento, 1, QStringLiteral("curto 6")).y(), abaixo, 1);
    // Confirms that the text really outgrew the declared 20 mm; otherwise the checks above would
    // say nothing about stretching.
    EXPECT_GT(abaixo, mmToDots(10 + 20));
}

TEST(PreenchimentoTest, StretchingRectGrowsWithItsBandAndAFixedOneDoesNot) {
    // Band of 20 mm framed to its bottom; ten lines stretch the band: the
    // stretching frame ends with the last line, the fixed one stays.
    const Document documento = preencher(
        QStringLiteral("<page size=\"100x200\" margins=\"10\"/>"
                       "<detail connection=\"rds_x\" height=\"20\">"
                       "<rect x=\"0\" y=\"0\" width=\"80\" height=\"20\" stretch=\"true\"/>"
                       "<rect x=\"0\" y=\"0\" width=\"40\" height=\"18\"/>"
                       "<text x=\"1\" y=\"1\" width=\"78\" height=\"5\" stretch=\"true\">$F{n}"
                       "</text></detail>"),
        {numerados(QStringLiteral("L"), 10).join(u'\r')});
    ASSERT_EQ(documento.pageCount(), 1);
    std::vector<QRectF> molduras;
    // Items keep the order of the template, so molduras[0] is the stretching frame and molduras[1]
    // the fixed one.
    for (const engine::PageItem& item : documento.pages[0].items) {
        if (item.kind == engine::ItemKind::Rect) {
            molduras.push_back(item.rect);
        }
    }
    ASSERT_EQ(molduras.size(), 2U);
    const double ultimaLinha =
        teste::itensComTexto(documento, 0, QStringLiteral("L10"))[0].rect.bottom();
    // The last line must lie below the declared band height, or the comparison of the two frames
    // would prove nothing.
    EXPECT_GT(ultimaLinha, mmToDots(10 + 20));
    EXPECT_NEAR(molduras[0].bottom(), ultimaLinha, 1);
    // The fixed frame keeps its 18 mm and ends at 28 mm on the page, although the band around it
    // has grown.
    EXPECT_NEAR(molduras[1].bottom(), mmToDots(10 + 18), 1);
}

TEST(PreenchimentoTest, SummaryThatDoesNotFitUnderTheTitleStartsTheNextPage) {
    // Without details: a title of 60 mm, then a summary of twenty lines
    // (about 80 mm) on an area of 100 mm.
    const Document documento =
        preencher(QStringLiteral("<page size=\"100x120\" margins=\"10\"/>"
                                 "<title height=\"60\"><text x=\"0\" y=\"0\" width=\"80\" "
                                 "height=\"5\">titulo</text></title>"
                                 "<summary height=\"10\"><text x=\"0\" y=\"0\" width=\"80\" "
                                 "height=\"5\" stretch=\"true\">$F{rds_x.n}</text></summary>"),
                  {numerados(QStringLiteral("L"), 20).join(u'\r')});
    // The title leaves 40 mm, enough for the declared 10 mm of the summary but not for its twenty
    // lines. The page break has to be decided on the stretched height. The field is written
    // $F{rds_x.n} because there is no detail band to supply a current record.
    ASSERT_EQ(documento.pageCount(), 2);
    EXPECT_EQ(teste::textos(documento, 0), QStringList{QStringLiteral("titulo")});
    EXPECT_EQ(teste::textos(documento, 1), numerados(QStringLiteral("L"), 20));
}

TEST(PreenchimentoTest, BandTallerThanAPageIsCutAndTheRestFollows) {
    // One record of 300 lines, far more than a page can hold, followed by an ordinary one that
    // shows where filling goes on.
    QStringList valores{numerados(QStringLiteral("linha "), 300).join(u'\n'),
                        QStringLiteral("seguinte")};
    const Document documento = preencher(
        QStringLiteral("<page size=\"100x100\" margins=\"10\"/>"
                       "<pageFooter height=\"5\"/>"
                       "<detail connection=\"rds_x\" height=\"10\">"
                       "<text x=\"0\" y=\"0\" width=\"80\" height=\"5\" stretch=\"true\">$F{n}"
                       "</text></detail>"),
        valores);
    // Two pages, not a dozen or more: the lines that do not fit are dropped, and the band is not
    // continued on further pages.
    ASSERT_EQ(documento.pageCount(), 2);
    const QStringList primeira = teste::textos(documento, 0);
    // The footer leaves 75 mm for details. At about 4 mm a line that is some 18 lines; the bounds
    // are wide so that small differences in line height do not matter.
    EXPECT_GT(primeira.size(), 10);
    EXPECT_LT(primeira.size(), 30);
    for (const auto& item : documento.pages[0].items) {
        // The cut must come above the footer, which starts at 100 - 10 - 5 = 85 mm. The extra 1
        // allows for rounding.
        EXPECT_LE(item.rect.bottom(), mmToDots(100 - 10 - 5) + 1);
    }
    // The second page holds the next record alone, so no remainder of the cut text is carried
    // over.
    EXPECT_EQ(teste::textos(documento, 1), QStringList{QStringLiteral("seguinte")});
}

TEST(PreenchimentoTest, HeadersAndPageCountOnEveryPage) {
    // Area 80 mm; header 5 + footer 5 leave 70 mm: ten details of 7 mm a page.
    const Document documento = preencher(
        QStringLiteral("<page size=\"100x100\" margins=\"10\"/>"
                       "<title height=\"0\"/>"
                       "<pageHeader height=\"5\"><text x=\"0\" y=\"0\" width=\"80\" height=\"5\">"
                       "Cabeçalho $F{n}</text></pageHeader>"
                       "<detail connection=\"rds_x\" height=\"7\">"
                       "<text x=\"0\" y=\"0\" width=\"80\" height=\"5\">$F{n}</text></detail>"
                       "<pageFooter height=\"5\"><pageNumber x=\"0\" y=\"0\" width=\"80\" "
                       "height=\"5\" align=\"right\"/></pageFooter>"),
        numerados(QStringLiteral("R"), 25));
    // 25 records at ten a page give pages of 10, 10 and 5. The title of height 0 takes no room; if
    // it did, the first page would hold fewer details.
    ASSERT_EQ(documento.pageCount(), 3);
    // A field in the page header shows the first record of its page, hence R1, R11 and R21, and
    // not the last record of the page before.
    const char* const cabecalhos[] = {"Cabeçalho R1", "Cabeçalho R11", "Cabeçalho R21"};
    for (int pagina = 0; pagina < 3; ++pagina) {
        const QStringList textos = teste::textos(documento, pagina);
        EXPECT_EQ(textos.front(), QString::fromUtf8(cabecalhos[pagina]));
        // The total is right on the first page too, although it is known only after the last page
        // has been filled. Such texts are marked PageText to tell them from ordinary ones.
        EXPECT_EQ(textos.back(), QStringLiteral("Página %1 de 3").arg(pagina + 1));
        // Header, ten details and footer make 12 texts; the last page has 1 + 5 + 1 = 7.
        EXPECT_EQ(textos.size(), pagina < 2 ? 12 : 7);
        const auto rodape = teste::itensComTexto(documento, pagina, textos.back());
        EXPECT_EQ(rodape[0].kind, ItemKind::PageText);
        // The footer stays at the bottom, 85 mm down, also on the last page, where five details
        // end well above it.
        EXPECT_NEAR(rodape[0].rect.top(), mmToDots(100 - 10 - 5), 1);
    }
}

TEST(PreenchimentoTest, HiddenWhenEmptyAndLineBreaks) {
    // The addresses use \r, \r\n and \n in turn, and each must give exactly one line break. Only
    // the second record has a cep.
    const engine::Dataset dataset = teste::dados(
        QStringLiteral("cds_endereco"), {QStringLiteral("endereco"), QStringLiteral("cep")},
        {{QStringLiteral("Rua A\rCampinas"), QString()},
         {QStringLiteral("Rua B\r\nSorocaba"), QStringLiteral("18000-000")},
         {QStringLiteral("Rua C\nJundiaí"), QString()}});
    engine::Connections conexoes;
    conexoes.publish(QStringLiteral("rds_endereco"), dataset);
    const Document documento = engine::fill(
        teste::modelo(QStringLiteral(
            "<detail connection=\"rds_endereco\" height=\"20\">"
            "<text x=\"0\" y=\"0\" width=\"80\" height=\"10\">$F{endereco}</text>"
            "<text x=\"0\" y=\"10\" width=\"80\" height=\"5\" hideWhenEmpty=\"true\">"
            "CEP $F{cep}</text>"
            "<text x=\"0\" y=\"15\" width=\"80\" height=\"5\">Obs:$F{cep}</text></detail>")),
        conexoes, engine::Parameters());
    // hideWhenEmpty looks at the field and not at the finished text: with an empty cep, "CEP "
    // would not be empty but is left out. Without the attribute the caption stays, as in "Obs:".
    EXPECT_EQ(teste::textos(documento, 0),
              (QStringList{"Rua A", "Campinas", "Obs:", "Rua B", "Sorocaba", "CEP 18000-000",
                           "Obs:18000-000", "Rua C", "Jundiaí", "Obs:"}));
}

// printWhen: a value (and any element) printed only with its caption.
TEST(PreenchimentoTest, PrintWhenDrawsTheElementOnlyWhenItsExpressionHasAValue) {
    // The second record has an empty n, so the text with printWhen on $F{n} appears for the first
    // record alone, whatever the parameter holds.
    const engine::Dataset dataset = teste::dados(QStringLiteral("cds_x"), {QStringLiteral("n")},
                                                 {{QStringLiteral("com")}, {QString()}});
    engine::Connections conexoes;
    conexoes.publish(QStringLiteral("rds_x"), dataset);
    const QString corpo = QStringLiteral(
        "<detail connection=\"rds_x\" height=\"10\">"
        "<text x=\"0\" y=\"0\" width=\"30\" height=\"5\" printWhen=\"$P{legenda}\">"
        "$P{valor}</text>"
        "<text x=\"40\" y=\"0\" width=\"30\" height=\"5\" printWhen=\"$F{n}\">"
        "registro $F{n}</text>"
        "<line x1=\"0\" y1=\"6\" x2=\"30\" y2=\"6\" printWhen=\"$P{legenda}\"/>"
        "<rect x=\"0\" y=\"7\" width=\"30\" height=\"2\" printWhen=\"$P{legenda}\"/>"
        "</detail>");
    for (const bool comLegenda : {true, false}) {
        SCOPED_TRACE(comLegenda);
        engine::Parameters parametros;
        // The parameter is set in both rounds, the second time to an empty text, which must count
        // as having no value.
        parametros.set(QStringLiteral("legenda"),
                       comLegenda ? QStringLiteral("Prazo:") : QString());
        parametros.set(QStringLiteral("valor"), QStringLiteral("5 dias"));
        const Document documento = engine::fill(teste::modelo(corpo), conexoes, parametros);
        // Without the caption just the text that depends on the record is left, even though valor
        // is still filled in.
        QStringList esperados{QStringLiteral("registro com")};
        if (comLegenda) {
            // Record by record: the first gives both texts, the second only the one that depends
            // on the parameter.
            esperados = QStringList{QStringLiteral("5 dias"), QStringLiteral("registro com"),
                                    QStringLiteral("5 dias")};
        }
        EXPECT_EQ(teste::textos(documento, 0), esperados);
        const auto& itens = documento.pages.at(0).items;
        const auto formas = std::count_if(itens.begin(), itens.end(), [](const auto& item) {
            return item.kind != ItemKind::Text && item.kind != ItemKind::PageText;
        });
        // One line and one rectangle for each of two records make 4 shapes; without the caption
        // there are none.
        EXPECT_EQ(formas, comLegenda ? 4 : 0);
    }
}

// Returns a plain red picture as the bytes of a file in the given format, encoded in memory. The
// tests look at its size and not at its colours, so lossy JPEG does as well as the others.
QByteArray imagem(const char* formato, QSize tamanho) {
    QImage figura(tamanho, QImage::Format_RGB32);
    figura.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, formato);
    return bytes;
}

TEST(PreenchimentoTest, PicturesFromByteFieldsAreDecodedOnceAndFitted) {
    for (const char* formato : {"BMP", "JPEG", "PNG"}) {
        engine::Dataset logo(QStringLiteral("cds_logo"),
                             {{QStringLiteral("logo_empresa"), engine::FieldType::Bytes, 0}});
        logo.append();
        logo.setBytes(QStringLiteral("logo_empresa"), imagem(formato, QSize(40, 20)));
        logo.post();
        engine::Dataset itens(QStringLiteral("cds_itens"),
                              {{QStringLiteral("img"), engine::FieldType::Bytes, 0}});
        // A good picture, no bytes at all, and bytes that are no picture. The last two must leave
        // the place blank without ending the fill.
        for (const QByteArray& bytes :
             {imagem(formato, QSize(10, 30)), QByteArray(), QByteArray("lixo")}) {
            itens.append();
            itens.setBytes(QStringLiteral("img"), bytes);
            itens.post();
        }
        engine::Connections conexoes;
        conexoes.publish(QStringLiteral("rds_logo"), logo);
        conexoes.publish(QStringLiteral("ds_itens"), itens);
        const Document documento =
            engine::fill(teste::modelo(QStringLiteral(
                             "<page margins=\"0\"/><detail connection=\"ds_itens\" height=\"20\">"
                             "<image x=\"0\" y=\"0\" width=\"20\" height=\"20\" "
                             "field=\"rds_logo.logo_empresa\"/>"
                             "<image x=\"30\" y=\"0\" width=\"20\" height=\"20\" field=\"img\"/>"
                             "</detail>")),
                         conexoes, engine::Parameters());
        // The logo is drawn for three records but kept once; with the one readable item picture
        // that makes two images.
        ASSERT_EQ(documento.images.size(), 2u) << formato;
        EXPECT_EQ(documento.images[0].size(), QSize(40, 20)) << formato;
        EXPECT_EQ(documento.images[1].size(), QSize(10, 30)) << formato;
        std::vector<QRectF> figuras;
        for (const auto& item : documento.pages[0].items) {
            if (item.kind == ItemKind::Image) {
                // Collected in drawing order: the logo and the item picture of the first record,
                // then the logos of the other two.
                figuras.push_back(item.rect);
            }
        }
        ASSERT_EQ(figuras.size(), 4u) << formato;  // 3 logos, 1 decodable item picture
        // 40 x 20 into 20 x 20 mm: 20 x 10 mm, centred vertically.
        EXPECT_NEAR(figuras[0].width(), mmToDots(20), 1);
        // Aspect ratio is kept: the width limits the scale to 20 / 40, so the height is 20 * 0.5 =
        // 10 mm. With no page margin, box and page coordinates are the same.
        EXPECT_NEAR(figuras[0].height(), mmToDots(10), 1);
        EXPECT_NEAR(figuras[0].top(), mmToDots(5), 1);
        // 10 x 30 into 20 x 20 mm: 6.67 x 20 mm, centred horizontally.
        EXPECT_NEAR(figuras[1].width(), mmToDots(20.0 / 3), 1);
        // The box starts at 30 mm and 13.33 mm stay free, half on each side, so the left edge is
        // at 36.67 mm.
        EXPECT_NEAR(figuras[1].left(), mmToDots(30 + (20 - 20.0 / 3) / 2), 1);
    }
}

// One barcode to fill and what must come out of it: the type and value attributes, the number of
// bars and the printed texts.
struct CasoBarras {
    const char* tipo;
    const char* valor;
    // EAN-13 and UPC-A: twelve digits drawn with two bars each plus three guards of two bars, 24 +
    // 6 = 30; the first EAN-13 digit has no bars of its own. EAN-8: 16 + 6 = 22. For Code 128 the
    // table asks just for some bars.
    int barras;  // bars of the symbol, guards included; 0 = not encoded; -1 = some
    // EAN and UPC digits appear in the groups of the symbol, such as 1 + 6 + 6 for EAN-13. In the
    // other cases the value is printed as one text.
    QStringList textos;
};

// The bars carry exactly the value: no check digit is ever computed or
// appended; EAN/UPC print their digits in the standard groups.
const CasoBarras kCasosBarras[] = {
    {"auto", "789100031550", -1, {"789100031550"}},              // not a UPC-A: Code 128
    {"auto", "036000291452", 30, {"0", "36000", "29145", "2"}},  // UPC-A
    {"ean13", "7891000315507", 30, {"7", "891000", "315507"}},   // valid check digit
    {"ean13", "789100031550", 0, {"789100031550"}},              // 12 digits: text only
    {"ean13", "7891000315508", 0, {"7891000315508"}},            // wrong check digit: text only
    {"auto", "7891000315508", -1, {"7891000315508"}},            // not an EAN: Code 128
    {"ean8", "1234567", 0, {"1234567"}},
    {"auto", "2000123", -1, {"2000123"}},
    {"auto", "96385074", 22, {"9638", "5074"}},
    {"upca", "036000291452", 30, {"0", "36000", "29145", "2"}},
    {"auto", "ABC-123", -1, {"ABC-123"}},
    {"ean13", "12AB", 0, {"12AB"}},
};

TEST(PreenchimentoTest, BarcodesCarryExactlyTheValue) {
    for (const CasoBarras& caso : kCasosBarras) {
        const Document documento = preencher(
            QStringLiteral("<detail connection=\"rds_x\" height=\"20\">"
                           "<barcode x=\"0\" y=\"0\" width=\"40\" height=\"15\" type=\"%1\" "
                           "value=\"$F{n}\"/></detail>")
                .arg(QLatin1String(caso.tipo)),
            {QString::fromLatin1(caso.valor)});
        int barras = 0;
        for (const auto& item : documento.pages[0].items) {
            if (item.kind == ItemKind::Barcode) {
                // The style of a barcode item is an index into documento.barcodes, where the bars
                // are kept.
                barras += static_cast<int>(documento.barcodes[item.style].bars.size());
            }
        }
        if (caso.barras >= 0) {
            // A value that does not suit the requested type must give exactly 0 bars here, so a
            // symbol drawn for a changed or completed value fails the test.
            EXPECT_EQ(barras, caso.barras) << caso.valor;
        } else {
            EXPECT_GT(barras, 0) << caso.valor;
        }
        EXPECT_EQ(teste::textos(documento, 0), caso.textos) << caso.valor;
    }
}

TEST(PreenchimentoTest, OtherConnectionsReadTheirFirstRecord) {
    // The second record, "outro", must not appear in the result: outside its own detail band a
    // connection gives its first record.
    const engine::Dataset empresa =
        teste::dados(QStringLiteral("cds_empresa"), {QStringLiteral("nome")},
                     {{QStringLiteral("Mercadinho São João")}, {QStringLiteral("outro")}});
    // A connection without records is no error; its field reads as empty text, which the brackets
    // in the title make visible.
    const engine::Dataset vazio =
        teste::dados(QStringLiteral("cds_vazio"), {QStringLiteral("nome")}, {});
    const engine::Dataset itens =
        teste::dados(QStringLiteral("cds_x"), {QStringLiteral("n")}, registros({"a", "b"}));
    engine::Connections conexoes;
    conexoes.publish(QStringLiteral("rds_empresa"), empresa);
    conexoes.publish(QStringLiteral("rds_vazio"), vazio);
    conexoes.publish(QStringLiteral("rds_x"), itens);
    engine::Parameters parametros;
    // Stored as Titulo and read as $P{TITULO}: parameter names ignore case, as do the connection
    // and field names in this template. The pair $$ prints a single $.
    parametros.set(QStringLiteral("Titulo"), QStringLiteral("Orçamento"));
    const Document documento = engine::fill(
        teste::modelo(QStringLiteral(
            "<title height=\"5\"><text x=\"0\" y=\"0\" width=\"150\" height=\"5\">"
            "$P{TITULO} $$ $F{RDS_EMPRESA.Nome}[$F{rds_vazio.nome}]</text></title>"
            "<detail connection=\"rds_x\" height=\"5\"><text x=\"0\" y=\"0\" width=\"150\" "
            "height=\"5\">$F{n} de $F{rds_empresa.nome} $F{rds_x.n}</text></detail>")),
        conexoes, parametros);
    // $F{rds_x.n} inside the detail follows the current record although it names the connection,
    // so the second line ends in b and not in a.
    EXPECT_EQ(teste::textos(documento, 0),
              (QStringList{"Orçamento $ Mercadinho São João[]", "a de Mercadinho São João a",
                           "b de Mercadinho São João b"}));
}

TEST(PreenchimentoTest, UnknownConnectionsAndFieldsNameTheLine) {
    const struct {
        const char* corpo;
        int linha;
        const char* problema;
    } casos[] = {
        {"<detail connection=\"rds_y\" height=\"5\"/>", 3, "conexão de dados desconhecida: rds_y"},
        {"<detail connection=\"rds_x\" height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" "
         "height=\"5\">$F{m}</text></detail>",
         4, "campo desconhecido: m (conexão rds_x)"},
        {"<title height=\"5\">\n\n<image x=\"0\" y=\"0\" width=\"9\" height=\"5\" "
         "field=\"rds_logo.logo\"/></title>",
         5, "conexão de dados desconhecida: rds_logo"},
        {"<title height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\">$F{n}</text>"
         "</title>",
         4, "$F{n} sem banda <detail>"},
    };
    for (const auto& caso : casos) {
        try {
            preencher(QString::fromUtf8(caso.corpo), {QStringLiteral("1")});
            // A case that throws nothing is noted without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << caso.corpo;
        } catch (const engine::ErroModelo& erro) {
            EXPECT_EQ(erro.linha(), caso.linha) << erro.mensagem().toStdString();
            // Only the beginning is compared, which leaves room for more detail after it.
            EXPECT_TRUE(erro.problema().startsWith(QString::fromUtf8(caso.problema)))
                << erro.mensagem().toStdString();
        }
    }
}

}  // namespace

namespace {

TEST(PreenchimentoTest, HugeOddValuesRenderWhatFits) {
    // A 20,000-character word (ten times the longest value a request
    // holds) in a narrow stretching box, and the same without wrap: broken
    // or cut, never a hang.
    const QString enorme(20000, u'W');
    const Document documento = preencher(
        QStringLiteral("<page size=\"100x100\" margins=\"10\"/>"
                       "<detail connection=\"rds_x\" height=\"10\">"
                       "<text x=\"0\" y=\"0\" width=\"20\" height=\"5\" stretch=\"true\">$F{n}"
                       "</text><text x=\"30\" y=\"0\" width=\"20\" height=\"5\" wrap=\"false\">"
                       "$F{n}</text></detail>"),
        {enorme, QStringLiteral("fim")});
    // The word takes up the first page and what does not fit is dropped; the ordinary record after
    // it gets the second page.
    ASSERT_EQ(documento.pageCount(), 2);
    const QStringList primeira = teste::textos(documento, 0);
    ASSERT_GT(primeira.size(), 2);
    for (const QString& linha : primeira) {
        EXPECT_FALSE(linha.isEmpty());
        // There is no space to break at, so the word is split between characters. Fewer than
        // twenty W fit in a box of 20 mm, and the same limit holds for the cut line of the box
        // without wrap.
        EXPECT_LT(linha.size(), 20);
    }
    // Both boxes print the short value whole, so the oversized record has no effect on the one
    // that follows.
    EXPECT_EQ(teste::textos(documento, 1), (QStringList{"fim", "fim"}));
}

TEST(PreenchimentoTest, PicturesFromFilesNamedByParameters) {
    PastaTemporaria pasta;
    QImage figura(30, 10, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    ASSERT_TRUE(figura.save(pasta.caminho(QStringLiteral("logo.png"))));
    engine::Parameters parametros;
    // Just this parameter is set. $P{falta} in the template has no value, and the third image
    // names a file that is not there.
    parametros.set(QStringLiteral("logo_empresa"), pasta.caminho(QStringLiteral("logo.png")));
    const Document documento = engine::fill(
        teste::modelo(QStringLiteral(
            "<title height=\"20\">"
            "<image x=\"0\" y=\"0\" width=\"30\" height=\"20\" file=\"$P{logo_empresa}\"/>"
            "<image x=\"40\" y=\"0\" width=\"30\" height=\"20\" file=\"$P{falta}\"/>"
            "<image x=\"80\" y=\"0\" width=\"30\" height=\"20\" file=\"nao/existe.png\"/>"
            "</title>")),
        engine::Connections(), parametros);
    // An empty file name and a missing file both leave the image out, with no error and no item on
    // the page.
    ASSERT_EQ(documento.images.size(), 1u);
    ASSERT_EQ(documento.pages[0].items.size(), 1u);
    EXPECT_EQ(documento.pages[0].items[0].kind, ItemKind::Image);
    // 30 x 10 pixels into 30 x 20 mm: the width sets the scale, which gives a height of 10 mm.
    EXPECT_NEAR(documento.pages[0].items[0].rect.height(), mmToDots(10), 1);
}

}  // namespace

namespace {

// Keeps what the fill hands over, page by page.
class Paginas final : public engine::PageSink {
  public:
    // Notes the state at the moment of the hand-over and leaves the page as it is; the vectors get
    // one entry per page and stay in step.
    void pageFilled(engine::Document& documento, engine::Page& pagina, int numero) override {
        numeros.push_back(numero);
        guardadas.push_back(documento.pages.size());
        itens.push_back(pagina.items.size());
    }
    std::vector<int> numeros;
    std::vector<size_t> guardadas;  // pages the document held at each hand-over
    std::vector<size_t> itens;
};

TEST(PreenchimentoTest, PagesGoToTheSinkAsSoonAsTheyAreFilled) {
    const engine::Dataset dataset = teste::dados(QStringLiteral("cds_x"), {QStringLiteral("n")},
                                                 registros(numerados(QStringLiteral("R"), 5)));
    engine::Connections conexoes;
    conexoes.publish(QStringLiteral("rds_x"), dataset);
    engine::Document documento;
    Paginas paginas;
    // This form of fill gives the pages to the sink and returns their number instead of a
    // document.
    const int total = engine::fill(
        teste::modelo(QStringLiteral("<page size=\"100x100\" margins=\"10\"/>"
                                     "<detail connection=\"rds_x\" height=\"30\">"
                                     "<text x=\"0\" y=\"0\" width=\"20\" height=\"5\">$F{n}</text>"
                                     "</detail><pageFooter height=\"5\"><pageNumber x=\"0\" "
                                     "y=\"0\" width=\"80\" height=\"5\"/></pageFooter>")),
        conexoes, engine::Parameters(), documento, paginas);
    // The footer leaves 75 mm, so two details of 30 mm fit and a third would need 90. Five records
    // make pages of 2, 2 and 1.
    EXPECT_EQ(total, 3);  // two details a page
    EXPECT_EQ(paginas.numeros, (std::vector<int>{1, 2, 3}));
    // The zeros show that a page is handed over separately and not through documento.pages, so a
    // long report does not pile up its pages there.
    EXPECT_EQ(paginas.guardadas, (std::vector<size_t>{0, 0, 0}));  // nothing kept
    EXPECT_EQ(paginas.itens, (std::vector<size_t>{3, 3, 2}));      // details and footer
    EXPECT_TRUE(documento.pages.empty());
}

}  // namespace
