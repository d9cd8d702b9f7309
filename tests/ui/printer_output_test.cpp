// The preview's printer output, driven through the real executable
// (COD_BARRA): pages and page ranges arriving at the cups-pdf queue, and a
// missing printer or print service said so while saving still works.
#include <gtest/gtest.h>

#include <QFile>

#include "support/fila_cups_pdf.h"
#include "support/programa.h"
#include "ui/quarenta_etiquetas.h"

namespace {

// The same labels printed to the cups-pdf queue that scripts/start-services sets up.
class ImpressaoTest : public QuarentaEtiquetasTest {
  protected:
    void SetUp() override {
        if (!filaCupsPdfPronta()) {
            GTEST_SKIP() << "no cups-pdf queue named PDF";
        }
        QuarentaEtiquetasTest::SetUp();
    }

    // Closing while the print dialog waits is refused ("ERR: "); the pages
    // still print and the later close ends the run.
    ResultadoPrograma imprimir(const QString& impressora, const QString& resposta) {
        gravarLista();
        OpcoesPrograma o;
        o.pasta = pasta_.caminho();
        o.argumentos = {QStringLiteral("COD_BARRA")};
        o.ambiente.insert(QStringLiteral("RELATORIOS_PRINTER"), impressora);
        o.roteiro = {{QStringLiteral("WINDOW: preview"), QStringLiteral("click actImprimir")},
                     {QStringLiteral("DIALOG: print from=1 to=2"), QStringLiteral("close")},
                     {QStringLiteral("ERR: "), resposta},
                     {QString(), QStringLiteral("close")}};
        o.limiteMs = 120000;
        return executarPrograma(o);
    }
};

TEST_F(ImpressaoTest, PagesArriveAtThePrintQueue) {
    const struct {
        const char* resposta;
        int paginas;
        const char* primeiro;  // first code on the paper
        const char* ausente;   // a code that must not be printed, or nullptr
    } casos[] = {{"answer all", 2, "000000000000001", nullptr},
                 {"answer 2-2", 1, "000000000000034", "000000000000001"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        const QStringList antes = pdfsDoCupsPdf();
        const ResultadoPrograma r = imprimir(QStringLiteral("PDF"), QLatin1String(caso.resposta));
        ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
        EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << qPrintable(r.saidaErro);
        EXPECT_EQ(r.linhas(QStringLiteral("ERR: ")).size(), 1) << qPrintable(r.saidaErro);
        const QString impresso = esperarPdfNovo(antes, QStringLiteral("Etiquetas"));
        ASSERT_FALSE(impresso.isEmpty()) << "nothing arrived from cups-pdf";
        EXPECT_EQ(paginasPdf(impresso), caso.paginas);
        const QString texto = textoPdf(impresso);
        EXPECT_TRUE(texto.contains(QLatin1String(caso.primeiro))) << qPrintable(texto);
        if (caso.ausente != nullptr) {
            EXPECT_FALSE(texto.contains(QLatin1String(caso.ausente))) << qPrintable(texto);
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("PRODUTO 34")));
        QFile::remove(impresso);
    }
}

TEST_F(QuarentaEtiquetasTest, NoPrinterSaysSoAndSavingStillWorks) {
    const struct {
        const char* nome;
        const char* variavel;  // environment variable that takes the printer away
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"fila_inexistente", "RELATORIOS_PRINTER", "NAO_EXISTE",
         "Não foi possível imprimir. A impressora \"NAO_EXISTE\" não está disponível."},
        {"servico_de_impressao_fora", "CUPS_SERVER", "/nonexistent/cups.sock",
         "Não foi possível imprimir. Nenhuma impressora padrão está disponível."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        gravarLista();
        OpcoesPrograma o;
        o.pasta = pasta_.caminho();
        o.argumentos = {QStringLiteral("COD_BARRA")};
        o.ambiente.remove(QStringLiteral("RELATORIOS_PRINTER"));
        o.ambiente.insert(QLatin1String(caso.variavel), QLatin1String(caso.valor));
        const QString pdf = pasta_.caminho(QStringLiteral("salvo.pdf"));
        QFile::remove(pdf);
        o.roteiro = {{QStringLiteral("WINDOW: preview"), QStringLiteral("click actImprimir")},
                     {QStringLiteral("MSG: "), QStringLiteral("click actSalvarPdf")},
                     {QStringLiteral("DIALOG: save"), QStringLiteral("answer ") + pdf},
                     {QString(), QStringLiteral("close")}};
        const ResultadoPrograma r = executarPrograma(o);
        ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(paginasPdf(pdf), 2);
        EXPECT_EQ(r.codigoSaida, 0);
        EXPECT_FALSE(pasta_.existe(QStringLiteral("dados/etiqueta.txt")));
    }
}

}  // namespace
