// "Imprimir" of the viewer through the real program, to the cups-pdf queue
// that scripts/start-services sets up: a long text report whole and one
// page of it, a rich-text report's page range, a PDF report as pictures, and
// what happens without a printer.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "support/fila_cups_pdf.h"
#include "support/pasta_temporaria.h"
#include "support/pdf_lido.h"
#include "support/programa.h"

namespace {

const QString kSemImpressora =
    QStringLiteral("Erro, verifique que existe uma impressora padrão instalada.");

// Text of pages de..ate of a PDF, as pdftotext gives it without layout.
QString textoPaginas(const QString& pdf, int de, int ate) {
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(de), QStringLiteral("-l"),
                    QString::number(ate), pdf, QStringLiteral("-")});
    processo.waitForFinished(60000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// A sales report of linhas lines of 100 columns with a heading every 60 lines,
// in the ANSI code page.
QString relatorioVendas(int linhas) {
    QStringList texto;
    for (int i = 1; i <= linhas; ++i) {
        if (i % 60 == 1) {
            texto.append(QStringLiteral("RELATÓRIO DE VENDAS - PÁGINA %1").arg(i / 60 + 1));
        } else {
            texto.append(QStringLiteral("%1 PRODUTO ITEM %2 QTD %3 VALOR R$ %4")
                             .arg(i, 6, 10, QChar(u'0'))
                             .arg(i, -40)
                             .arg(i % 97, 5)
                             .arg(i * 1.5, 10, 'f', 2)
                             .leftJustified(100));
        }
    }
    return texto.join(QStringLiteral("\r\n"));
}

class ImprimirVisorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!filaCupsPdfPronta()) {
            GTEST_SKIP() << "no cups-pdf queue named PDF";
        }
    }

    // Opens the viewer on the report and carries out the script after it shows.
    ResultadoPrograma executarVisor(const QString& relatorio, QList<PassoRoteiro> roteiro,
                                    const QString& variavel = QStringLiteral("RELATORIOS_PRINTER"),
                                    const QString& valor = QStringLiteral("PDF")) const {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("RELATORIO"), relatorio};
        opcoes.ambiente.insert(QStringLiteral("HOME"), pasta.caminho());
        opcoes.ambiente.insert(variavel, valor);
        roteiro.prepend({QStringLiteral("WINDOW: frm_view_rel"), QString()});
        roteiro.append({QString(), QStringLiteral("close")});
        opcoes.roteiro = roteiro;
        opcoes.limiteMs = 180000;
        return executarPrograma(opcoes);
    }

    // Prints with the print dialog answered by resposta (after one cancelled
    // dialog, which prints nothing); the PDF that arrived for a job whose
    // title starts with titulo.
    QString imprimir(const QString& relatorio, const QString& resposta, const QString& titulo,
                     QString* dialogo = nullptr) const {
        const QStringList antes = pdfsDoCupsPdf();
        const ResultadoPrograma r =
            executarVisor(relatorio, {{QString(), QStringLiteral("click actImprimir")},
                                      {QStringLiteral("DIALOG: print"), QStringLiteral("cancel")},
                                      {QString(), QStringLiteral("click actImprimir")},
                                      {QStringLiteral("DIALOG: print"), resposta}});
        EXPECT_TRUE(r.terminou) << r.saidaErro.toStdString();
        EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << r.saidaErro.toStdString();
        const QStringList dialogos = r.linhas(QStringLiteral("DIALOG: "));
        EXPECT_EQ(dialogos.size(), 2);
        if (dialogo != nullptr) {
            *dialogo = dialogos.value(1);
        }
        const QString impresso = esperarPdfNovo(antes, titulo, 180000);
        EXPECT_FALSE(impresso.isEmpty())
            << "nothing titled " << titulo.toStdString() << " arrived from cups-pdf";
        return impresso;
    }

    PastaTemporaria pasta;
};

// The whole range is one job titled with the window's caption; the range 2-2
// is the second of the same pages alone, titled with the base name.
TEST_F(ImprimirVisorTest, PrintsALongTextReportWholeOrOnePage) {
    pasta.gravarAnsi(QStringLiteral("dados/w1.txt"), relatorioVendas(20000));
    QString dialogo;
    const QString inteiro = imprimir(QStringLiteral("dados/w1.txt"), QStringLiteral("answer all"),
                                     QStringLiteral("Ovix_Sistemas"), &dialogo);
    ASSERT_FALSE(inteiro.isEmpty());
    EXPECT_TRUE(QFileInfo(inteiro).fileName().contains(QStringLiteral("W1.TXT")));
    const int paginas = dialogo.section(u'=', -1).toInt();
    EXPECT_GT(paginas, 334);  // 100 columns do not fit a line of the page
    EXPECT_EQ(paginasPdf(inteiro), paginas);
    const QString segunda = textoPaginas(inteiro, 2, 2);
    EXPECT_TRUE(textoPaginas(inteiro, 1, 1).contains(QStringLiteral("000002 PRODUTO ITEM 2")));
    EXPECT_TRUE(textoPaginas(inteiro, paginas, paginas)
                    .contains(QStringLiteral("020000 PRODUTO ITEM 20000")));
    QFile::remove(inteiro);

    const QString pagina = imprimir(QStringLiteral("dados/w1.txt"), QStringLiteral("answer 2-2"),
                                    QStringLiteral("W1"));
    ASSERT_FALSE(pagina.isEmpty());
    EXPECT_EQ(paginasPdf(pagina), 1);
    EXPECT_EQ(textoPaginas(pagina, 1, 1), segunda);
    EXPECT_FALSE(segunda.contains(QStringLiteral("000002 PRODUTO")));
    QFile::remove(pagina);
}

// A rich-text report prints its own pages, without page numbers: a range of
// it is the same pages as the saved PDF has.
TEST_F(ImprimirVisorTest, PrintsARangeOfARichTextReport) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= 150; ++i) {
        rtf += "Linha " + QByteArray::number(i) + " do relat\\'f3rio\\par\n";
    }
    rtf += "}";
    pasta.gravar(QStringLiteral("dados/rico.rtf"), rtf);
    const QString salvo = pasta.caminho(QStringLiteral("rico.pdf"));
    const ResultadoPrograma r =
        executarVisor(QStringLiteral("dados/rico.rtf"),
                      {{QString(), QStringLiteral("click actSave")},
                       {QStringLiteral("DIALOG: save"), QStringLiteral("answer ") + salvo}});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const int paginas = paginasPdf(salvo);
    ASSERT_GE(paginas, 3);

    const QString impresso = imprimir(QStringLiteral("dados/rico.rtf"),
                                      QStringLiteral("answer 2-3"), QStringLiteral("RICO"));
    ASSERT_FALSE(impresso.isEmpty());
    EXPECT_EQ(paginasPdf(impresso), 2);
    const QString texto = textoPaginas(impresso, 1, 2);
    EXPECT_EQ(texto, textoPaginas(salvo, 2, 3));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("do relatório"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Linha 1 do"))) << texto.toStdString();
    QFile::remove(impresso);
}

// A PDF report goes to the printer as pictures of its pages.
TEST_F(ImprimirVisorTest, PrintsAPdfReportAsPicturesOfItsPages) {
    pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), relatorioVendas(150));
    ASSERT_EQ(
        executarPrograma(pasta.caminho(), {QStringLiteral("RELATORIO"),
                                           QStringLiteral("dados/vendas.txt"), QStringLiteral("P")})
            .codigoSaida,
        0);
    const int paginas = paginasPdf(pasta.caminho(QStringLiteral("dados/VENDAS.PDF")));
    ASSERT_GE(paginas, 3);
    QString dialogo;
    const QString impresso =
        imprimir(QStringLiteral("dados/VENDAS.PDF"), QStringLiteral("answer 2-3"),
                 QStringLiteral("VENDAS"), &dialogo);
    EXPECT_EQ(dialogo, QStringLiteral("print from=1 to=%1").arg(paginas));
    ASSERT_FALSE(impresso.isEmpty());
    EXPECT_EQ(paginasPdf(impresso), 2);
    EXPECT_EQ(imagensPdf(impresso), 2);
    EXPECT_TRUE(textoPaginas(impresso, 1, 2).trimmed().isEmpty());
    QFile::remove(impresso);
}

// Without a printer, printing says so before any dialog; saving still works.
TEST_F(ImprimirVisorTest, WithoutAPrinterSaysSoAndSavingStillWorks) {
    pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), relatorioVendas(100));
    ASSERT_EQ(
        executarPrograma(pasta.caminho(), {QStringLiteral("RELATORIO"),
                                           QStringLiteral("dados/vendas.txt"), QStringLiteral("P")})
            .codigoSaida,
        0);
    const struct {
        const char* relatorio;
        const char* variavel;
        const char* valor;
    } casos[] = {
        {"dados/vendas.txt", "CUPS_SERVER", "/nonexistent/cups.sock"},
        {"dados/vendas.txt", "RELATORIOS_PRINTER", "NAO_EXISTE"},
        {"dados/VENDAS.PDF", "CUPS_SERVER", "/nonexistent/cups.sock"},
        {"dados/VENDAS.PDF", "RELATORIOS_PRINTER", "NAO_EXISTE"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.relatorio) + " " + caso.variavel);
        const QString salvo = pasta.caminho(QStringLiteral("salvo.pdf"));
        QFile::remove(salvo);
        const ResultadoPrograma r =
            executarVisor(QLatin1String(caso.relatorio),
                          {{QString(), QStringLiteral("click actImprimir")},
                           {QStringLiteral("MSG: "), QStringLiteral("click actSave")},
                           {QStringLiteral("DIALOG: save"), QStringLiteral("answer ") + salvo},
                           {QStringLiteral("MSG: "), QString()}},
                          QLatin1String(caso.variavel), QLatin1String(caso.valor));
        ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
                  (QStringList{kSemImpressora, QStringLiteral("Documento salvo com sucesso.")}));
        EXPECT_EQ(r.linhas(QStringLiteral("DIALOG: print")).size(), 0);
        EXPECT_GE(paginasPdf(salvo), 2);
    }
}

}  // namespace
