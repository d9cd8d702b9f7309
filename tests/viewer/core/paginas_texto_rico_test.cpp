// Rich text on pages, slice by slice: the pages read back (pdftotext) are
// the pages one whole layout of the report has, each slice going on where
// the previous one ended, page breaks and tables included; a document
// already read (the text view's) gives the same pages.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QProcess>
#include <QTextDocument>

#include "support/pasta_temporaria.h"
#include "viewer/core/paginas_texto.h"
#include "viewer/rtf/rtf_reader.h"

namespace {

// The text of each page, as pdftotext separates them.
QStringList paginasDoPdf(const QString& caminho) {
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")});
    processo.waitForFinished(60000);
    QStringList paginas = QString::fromUtf8(processo.readAllStandardOutput()).split(u'\f');
    if (!paginas.isEmpty() && paginas.back().trimmed().isEmpty()) {
        paginas.removeLast();
    }
    return paginas;
}

QStringList linhasDe(const QString& pagina) {
    return pagina.split(u'\n', Qt::SkipEmptyParts);
}

// 1,300 lines with page breaks right where a slice ends (after line 1,000)
// and elsewhere, then a bordered table of 150 rows and a closing line.
QByteArray relatorio() {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 1; i <= 1300; ++i) {
        rtf += (i == 1001 || i == 1200 ? "\\page " : "") + QByteArray("Linha ") +
               QByteArray::number(i) + "\\par\r\n";
    }
    for (int i = 1; i <= 150; ++i) {
        rtf +=
            "\\trowd\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx3000\\clbrdrt\\brdrs\\clbrdrb\\brdrs"
            "\\cellx6000\\pard\\intbl Item " +
            QByteArray::number(i) + "\\cell Valor " + QByteArray::number(i) + "\\cell\\row\r\n";
    }
    return rtf + "\\pard Fim do relat\\'f3rio\\par}";
}

// The page count of one layout of the whole report.
int paginasDeUmaVez(const QByteArray& rtf, const OpcoesPaginasTexto& opcoes) {
    const auto documento = lerRtf(rtf);
    documento->setDocumentMargin(0);
    const QMarginsF& m = opcoes.margensMm;
    documento->setPageSize(QSizeF((opcoes.papelMm.width() - m.left() - m.right()) * 96 / 25.4,
                                  (opcoes.papelMm.height() - m.top() - m.bottom()) * 96 / 25.4));
    return documento->pageCount();
}

}  // namespace

TEST(PaginasTextoRicoTest, SlicesGoOnWhereThePreviousOneEnded) {
    PastaTemporaria pasta;
    const QByteArray rtf = relatorio();
    const OpcoesPaginasTexto opcoes;
    const QString pdf = pasta.caminho(QStringLiteral("rico.pdf"));
    QString erro;
    ASSERT_TRUE(exportarTextoRicoPdf(rtf, pdf, opcoes, &erro)) << erro.toStdString();
    EXPECT_EQ(contarPaginasTextoRico(rtf, opcoes), paginasDeUmaVez(rtf, opcoes));

    const QStringList paginas = paginasDoPdf(pdf);
    ASSERT_EQ(paginas.size(), paginasDeUmaVez(rtf, opcoes));
    int esperada = 1;
    for (const QString& pagina : paginas) {
        for (const QString& linha : linhasDe(pagina)) {
            if (linha.startsWith(QStringLiteral("Linha "))) {
                ASSERT_EQ(linha, QStringLiteral("Linha %1").arg(esperada));
                ++esperada;
            }
        }
    }
    // Every page of lines followed by another holds as many as the first,
    // but those a page break ends: line 1,001 (the first slice ends before
    // it) and line 1,200 open a page.
    const qsizetype cheia = linhasDe(paginas[0]).size();
    for (int p = 0; p + 1 < paginas.size(); ++p) {
        const QStringList linhas = linhasDe(paginas[p]);
        const QString seguinte = linhasDe(paginas[p + 1]).value(0);
        if (!linhas.back().startsWith(QStringLiteral("Linha ")) ||
            !seguinte.startsWith(QStringLiteral("Linha "))) {
            continue;
        }
        SCOPED_TRACE(seguinte.toStdString());
        if (seguinte == u"Linha 1001" || seguinte == u"Linha 1200") {
            EXPECT_LT(linhas.size(), cheia);
        } else {
            EXPECT_EQ(linhas.size(), cheia);
        }
    }
    EXPECT_EQ(esperada, 1301);
    EXPECT_TRUE(paginas.join(QString()).contains(QStringLiteral("Item 150")));
    EXPECT_TRUE(paginas.back().contains(QString::fromUtf8("Fim do relatório")));
}

// "Enviar Email" writes the text view's document: the same pages.
TEST(PaginasTextoRicoTest, DocumentAlreadyReadGivesTheSamePages) {
    PastaTemporaria pasta;
    const QByteArray rtf = relatorio();
    const OpcoesPaginasTexto opcoes;
    QString erro;
    const QString fatiado = pasta.caminho(QStringLiteral("fatiado.pdf"));
    const QString lido = pasta.caminho(QStringLiteral("lido.pdf"));
    ASSERT_TRUE(exportarTextoRicoPdf(rtf, fatiado, opcoes, &erro)) << erro.toStdString();
    ASSERT_TRUE(exportarDocumentoPdf(*lerRtf(rtf), lido, opcoes, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(lido), paginasDoPdf(fatiado));
}

// Rich text the reader refuses, or a folder where the PDF goes: no file,
// and the reason.
TEST(PaginasTextoRicoTest, FailuresLeaveNoFile) {
    PastaTemporaria pasta;
    QString erro;
    const QString pdf = pasta.caminho(QStringLiteral("rico.pdf"));
    EXPECT_FALSE(exportarTextoRicoPdf("{\\rtf1 " + QByteArray(1000, '{'), pdf, {}, &erro));
    EXPECT_EQ(erro, QStringLiteral("O texto RTF tem mais de 512 grupos aninhados."));
    EXPECT_FALSE(pasta.existe(QStringLiteral("rico.pdf")));
    pasta.criarPasta(QStringLiteral("rico.pdf"));
    EXPECT_FALSE(exportarTextoRicoPdf("{\\rtf1 texto}", pdf, {}, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("pasta"))) << erro.toStdString();
}
