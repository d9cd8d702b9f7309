// Template loading: every fault names the file, the line and the problem.
#include <gtest/gtest.h>

#include "engine/erro_relatorio.h"
#include "engine/template_loader.h"
#include "motor_teste.h"

namespace {

// Each row is one faulty template and the error it must raise. Rows are plain aggregates, so the
// order of the values in the table is the order of these fields.
struct ModeloErrado {
    const char* caso;
    const char* corpo;  // lines after "<report>" (which is line 2)
    // Line the error must carry, counted from 1 over the whole wrapped document and not over corpo
    // alone.
    int linha;
    // A fragment of the expected message. The test looks for it inside the reported problem, so
    // the text around it may differ.
    const char* problema;
};

const ModeloErrado kModelosErrados[] = {
    {"atributo com erro de digitação",
     "<page/>\n<detail connection=\"c\" height=\"10\">\n<text x=\"0\" y=\"0\" width=\"9\" "
     "heigth=\"5\"/>\n</detail>",
     5, "atributo desconhecido \"heigth\" em <text>"},
    {"elemento desconhecido", "<page/>\n<title height=\"5\">\n<texto/>\n</title>", 5,
     "elemento desconhecido <texto>"},
    {"número inválido",
     "<page/>\n<title height=\"5\">\n<rect x=\"abc\" y=\"0\" width=\"1\" "
     "height=\"1\"/>\n</title>",
     5, "valor inválido \"abc\" no atributo \"x\""},
    {"XML malformado",
     "<page/>\n<title height=\"5\">\n<text x=\"0\" y=\"0\" width=\"1\" "
     "height=\"1\">a</title>",
     5, "XML inválido"},
    {"elemento dentro de um texto",
     "<page/>\n<title height=\"5\">\n<text x=\"0\" y=\"0\" width=\"1\" "
     "height=\"1\">a<b/></text></title>",
     5, "o texto não pode conter elementos"},
    {"referência sem fecho",
     "<page/>\n<title height=\"5\">\n\n<text x=\"0\" y=\"0\" width=\"9\" "
     "height=\"5\">$P{nome</text>\n</title>",
     6, "referência sem \"}\""},
    {"elemento abaixo da banda",
     "<page/>\n<title height=\"5\">\n<rect x=\"0\" y=\"3\" width=\"9\" height=\"5\"/>\n</title>", 5,
     "passa da altura da banda <title>"},
    {"elemento além da coluna",
     "<page size=\"A4\" margins=\"10\" columns=\"2\"/>\n<detail connection=\"c\" "
     "height=\"5\">\n<rect x=\"0\" y=\"0\" width=\"100\" height=\"5\"/>\n</detail>",
     5, "passa da largura da banda <detail> (95.00 mm)"},
    {"estilo desconhecido",
     "<title height=\"5\">\n<text x=\"0\" y=\"0\" width=\"9\" height=\"5\" "
     "style=\"negrito\">a</text>\n</title>",
     4, "estilo desconhecido \"negrito\""},
    {"banda repetida", "<title height=\"5\"/>\n<title height=\"5\"/>", 4, "banda <title> repetida"},
    {"detail maior que a página",
     "<page size=\"100x100\" margins=\"10\"/>\n<pageHeader height=\"30\"/>\n<detail "
     "connection=\"c\" height=\"60\"/>",
     5, "não cabe entre o cabeçalho e o rodapé"},
    {"falta atributo obrigatório", "<detail height=\"5\"/>", 3,
     "falta o atributo \"connection\" em <detail>"},
    {"tamanho de página inválido", "<page size=\"A9x\"/>", 3, "valor inválido \"A9x\""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeloErrado. Without it a failing row would be printed as raw bytes instead of its description.
void PrintTo(const ModeloErrado& caso, std::ostream* saida) {
    *saida << caso.caso;
}

class ModeloErradoTest : public ::testing::TestWithParam<ModeloErrado> {};

// Runs once per row of kModelosErrados. An exception of another type is not caught here, so it
// reaches GoogleTest and fails the row.
TEST_P(ModeloErradoTest, MessageNamesFileLineAndProblem) {
    const ModeloErrado& caso = GetParam();
    try {
        teste::modelo(QString::fromUtf8(caso.corpo));
        // Reached only when the faulty template loads without an error. FAIL records the failure
        // and returns; it does not go through the catch below.
        FAIL() << "no error for " << caso.caso;
    } catch (const engine::ErroModelo& erro) {
        // The name comes from the helper teste::modelo, since the template is built in memory and
        // has no path of its own.
        EXPECT_EQ(erro.arquivo(), QStringLiteral("teste.xml"));
        EXPECT_EQ(erro.linha(), caso.linha) << erro.mensagem().toStdString();
        // Checks the assembled message as well as the separate fields, so the prefix and linha()
        // cannot drift apart.
        EXPECT_TRUE(
            erro.mensagem().startsWith(QStringLiteral("teste.xml, linha %1: ").arg(caso.linha)))
            << erro.mensagem().toStdString();
        // The row is UTF-8 and holds accented letters, so it is decoded with fromUtf8 before the
        // search.
        EXPECT_TRUE(erro.problema().contains(QString::fromUtf8(caso.problema)))
            << erro.mensagem().toStdString();
    }
}

// Turns each row into a test of its own, so one failing template does not hide the results of the
// others.
INSTANTIATE_TEST_SUITE_P(Modelos, ModeloErradoTest, ::testing::ValuesIn(kModelosErrados));

TEST(CarregadorModeloTest, MissingFileIsAnErrorNamingIt) {
    try {
        // The folder is absent too, so the load fails before there is any content to parse.
        engine::loadTemplate(QStringLiteral("/nao/existe/promissoria.xml"));
        FAIL();
    } catch (const engine::ErroModelo& erro) {
        // The whole message is compared: with no line to point at, it goes from the path straight
        // to the problem, without the "linha N" part.
        EXPECT_EQ(erro.mensagem(),
                  QStringLiteral("/nao/existe/promissoria.xml: arquivo de modelo não encontrado"));
    }
}

TEST(CarregadorModeloTest, ReadsPageSetupAndStyles) {
    const engine::Template modelo = teste::modelo(QStringLiteral(
        "<page size=\"A4\" orientation=\"landscape\" margins=\"5 6 7 8\" columns=\"3\" "
        "columnGap=\"2.5\"/>\n"
        "<style name=\"t\" font=\"Courier New\" size=\"12\" bold=\"true\"/>\n"
        "<title height=\"10\"><text x=\"0\" y=\"0\" width=\"50\" height=\"5\" style=\"t\" "
        "italic=\"yes\">  Olá\n     mundo  </text></title>"));
    // A4 is 210 x 297 upright; landscape swaps the two sides.
    EXPECT_EQ(modelo.page.size, QSizeF(297, 210));
    // The four margins are read in the order left, top, right, bottom, so "5 6 7 8" gives each
    // side its own value and a swapped pair would show.
    EXPECT_EQ(modelo.page.marginLeft, 5);
    EXPECT_EQ(modelo.page.marginTop, 6);
    EXPECT_EQ(modelo.page.marginRight, 7);
    EXPECT_EQ(modelo.page.marginBottom, 8);
    EXPECT_EQ(modelo.page.columns, 3);
    EXPECT_EQ(modelo.page.columnGap, 2.5);
    // at(0) and std::get both throw when the title has no element or the element is not a text,
    // which fails the test instead of reading a wrong type.
    const auto& texto =
        std::get<engine::TextElement>(modelo.band(engine::BandKind::Title)->elements.at(0).data);
    EXPECT_EQ(texto.font.family, QStringLiteral("Courier New"));
    EXPECT_EQ(texto.font.size, 12);
    EXPECT_TRUE(texto.font.bold);
    // Italic is set on the text itself and bold comes from style "t", so both holding shows that
    // an element's attribute adds to its style.
    EXPECT_TRUE(texto.font.italic);
    // Blanks around each line are dropped but the line break is kept: "  Olá\n     mundo  "
    // becomes two trimmed lines.
    EXPECT_EQ(texto.text.source(), QStringLiteral("Olá\nmundo"));
}

// The leading ".\" goes, backslashes turn into slashes and the extension becomes .xml. The name
// with "2-1" shows that the rest of the base name is left as it is.
TEST(CarregadorModeloTest, TemplatePathKeepsFolderAndBaseName) {
    const std::pair<const char*, const char*> casos[] = {
        {".\\dados\\promissoria.rav", "dados/promissoria.xml"},
        {".\\dados\\orcamento2-1.rav", "dados/orcamento2-1.xml"},
        {"dados/endereco.rav", "dados/endereco.xml"},
    };
    for (const auto& [rav, xml] : casos) {
        EXPECT_EQ(engine::templatePath(QString::fromLatin1(rav)), QString::fromLatin1(xml));
    }
}

}  // namespace
