// The reader's bounds on work and layout: long tables held as stacked
// tables of a hundred rows, long paragraphs going on in further blocks,
// full cells marked, and a report read in slices that together hold
// exactly what the whole document holds.
#include "viewer/rtf/rtf_document_builder.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

#include "viewer/rtf/rtf_reader.h"

namespace {

const QString kMarca = QStringLiteral("\u2026");

QByteArray tabela(int linhas, bool bordas) {
    QByteArray rtf;
    const QByteArray borda = bordas ? "\\clbrdrt\\brdrs\\clbrdrb\\brdrs" : "";
    for (int i = 0; i < linhas; ++i) {
        rtf += "\\trowd" + borda + "\\cellx3000" + borda + "\\cellx6000\\pard\\intbl A" +
               QByteArray::number(i) + "\\cell B" + QByteArray::number(i) + "\\cell\\row\r\n";
    }
    return rtf;
}

// The tables right under the root frame, in order.
std::vector<QTextTable*> tabelasDe(const QTextDocument& documento) {
    std::vector<QTextTable*> tabelas;
    for (auto it = documento.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* tabela = qobject_cast<QTextTable*>(it.currentFrame())) {
            tabelas.push_back(tabela);
        }
    }
    return tabelas;
}

// Every non-empty block's text in document order, table cells included.
QStringList textosDe(const QTextDocument& documento) {
    QStringList textos;
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        if (!bloco.text().isEmpty()) {
            textos << bloco.text();
        }
    }
    return textos;
}

double topoDe(const QTextDocument& documento, const QString& texto) {
    const QTextBlock bloco = documento.find(texto).block();
    EXPECT_TRUE(bloco.isValid()) << texto.toStdString();
    return documento.documentLayout()->blockBoundingRect(bloco).top();
}

}  // namespace

// 250 rows are three tables of 100, 100 and 50 rows, one right under the
// other: row 100 is as far below row 99 as row 99 below row 98.
TEST(RtfDocumentBuilderTest, LongTableIsHeldInTablesOfAHundredRowsStackedWithoutAGap) {
    for (const bool bordas : {false, true}) {
        SCOPED_TRACE(bordas ? "bordered" : "without borders");
        const auto documento =
            lerRtf("{\\rtf1\\ansi antes\\par\r\n" + tabela(250, bordas) + "\\pard depois\\par}");
        const std::vector<QTextTable*> tabelas = tabelasDe(*documento);
        ASSERT_EQ(tabelas.size(), 3u);
        EXPECT_EQ(tabelas[0]->rows(), 100);
        EXPECT_EQ(tabelas[1]->rows(), 100);
        EXPECT_EQ(tabelas[2]->rows(), 50);
        EXPECT_EQ(tabelas[1]->cellAt(0, 1).firstCursorPosition().block().text(),
                  QStringLiteral("B100"));
        QStringList esperado{QStringLiteral("antes")};
        for (int i = 0; i < 250; ++i) {
            esperado << QStringLiteral("A%1").arg(i) << QStringLiteral("B%1").arg(i);
        }
        esperado << QStringLiteral("depois");
        EXPECT_EQ(textosDe(*documento), esperado);

        documento->setDocumentMargin(0);
        documento->setPageSize(QSizeF(800, 1e6));
        const double passo = topoDe(*documento, "A99") - topoDe(*documento, "A98");
        EXPECT_GT(passo, 10.0);
        EXPECT_NEAR(topoDe(*documento, "A100") - topoDe(*documento, "A99"), passo, 0.6);
        EXPECT_NEAR(topoDe(*documento, "A200") - topoDe(*documento, "A199"), passo, 0.6);
    }
}

// A paragraph past 4,096 characters goes on in further blocks, split at a
// line break or a blank when there is one near the limit; only the first
// block has the indent and the space before, only the last the space after.
TEST(RtfDocumentBuilderTest, LongParagraphGoesOnInFurtherBlocks) {
    QByteArray palavras;
    QString textoPalavras;
    for (int i = 0; i < 3000; ++i) {
        palavras += "palavra" + QByteArray::number(i) + " ";
        textoPalavras += QStringLiteral("palavra%1 ").arg(i);
    }
    QByteArray linhas;
    for (int i = 0; i < 1000; ++i) {
        linhas += "linha " + QByteArray::number(i) + " do texto\\line ";
    }
    const struct {
        const char* caso;
        QByteArray corpo;
        QChar quebra;  // what the blocks end at
    } casos[] = {
        {"words", palavras, u' '},
        {"line breaks", linhas, QChar()},
        {"one long word", QByteArray(10000, 'x'), u'x'},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const auto documento = lerRtf("{\\rtf1\\ansi\\pard\\fi720\\sb240\\sa480 " + caso.corpo +
                                      "\\par\\pard seguinte\\par}");
        QStringList partes;
        for (QTextBlock bloco = documento->begin(); bloco.text() != u"seguinte";
             bloco = bloco.next()) {
            ASSERT_TRUE(bloco.isValid());
            partes << bloco.text();
            EXPECT_LE(bloco.length() - 1, 4096);
            const QTextBlockFormat formato = bloco.blockFormat();
            const bool primeiro = bloco == documento->begin();
            const bool ultimo = bloco.next().text() == u"seguinte";
            EXPECT_EQ(formato.textIndent(), primeiro ? 48.0 : 0.0);
            EXPECT_EQ(formato.topMargin(), primeiro ? 16.0 : 0.0);
            EXPECT_EQ(formato.bottomMargin(), ultimo ? 32.0 : 0.0);
            if (!ultimo && !caso.quebra.isNull()) {
                EXPECT_EQ(bloco.text().back(), caso.quebra);
            }
        }
        EXPECT_GE(partes.size(), 3);
        if (caso.quebra.isNull()) {
            // Every part starts a line of its own: the breaks became block ends.
            for (const QString& parte : partes) {
                EXPECT_TRUE(parte.startsWith(QStringLiteral("linha "))) << parte.toStdString();
            }
            EXPECT_EQ(partes.join(u'\u2028').count(u'\u2028'), 1000);
        } else {
            EXPECT_EQ(partes.join(QString()),
                      caso.quebra == u' ' ? textoPalavras : QString(10000, u'x'));
        }
    }
}

// Large type fills a block sooner: no block could reach a million pixels
// were every character a line.
TEST(RtfDocumentBuilderTest, LargeTypeMakesShorterBlocks) {
    const auto documento = lerRtf("{\\rtf1\\ansi\\fs3276 " + QByteArray(2000, 'y') + "\\par}");
    int blocos = 0;
    for (QTextBlock bloco = documento->begin(); bloco.isValid() && !bloco.text().isEmpty();
         bloco = bloco.next()) {
        EXPECT_LE(bloco.length() - 1, 1'000'000 / (1638 * 2)) << bloco.blockNumber();
        ++blocos;
    }
    EXPECT_GE(blocos, 6);
}

// A cell holds at most a thousand paragraphs: the rest is left out and the
// cell ends in the mark; the next cell and row go on as written.
TEST(RtfDocumentBuilderTest, FullCellEndsInTheMark) {
    QByteArray celula;
    for (int i = 0; i < 1500; ++i) {
        celula += "p" + QByteArray::number(i) + "\\par ";
    }
    const auto documento =
        lerRtf("{\\rtf1\\ansi\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + celula +
               "fim\\cell B\\cell\\row\\trowd\\cellx3000\\cellx6000\\pard\\intbl C\\cell "
               "D\\cell\\row\\pard depois\\par}");
    QTextTable* tabela = tabelasDe(*documento).at(0);
    const QTextBlock ultimo = tabela->cellAt(0, 0).lastCursorPosition().block();
    EXPECT_EQ(ultimo.text(), kMarca);
    EXPECT_EQ(ultimo.previous().text(), QStringLiteral("p999"));
    EXPECT_TRUE(documento->find(QStringLiteral("p1000")).isNull());
    EXPECT_TRUE(documento->find(QStringLiteral("fim")).isNull());
    EXPECT_EQ(tabela->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("B"));
    EXPECT_EQ(tabela->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("D"));
    EXPECT_EQ(documento->find(QStringLiteral("depois")).currentTable(), nullptr);
}

// Read in slices, a report is the same text in the same order as read
// whole; slices end at paragraph ends or between two tables of a long
// one, and only the last is marked last.
TEST(RtfDocumentBuilderTest, SlicesHoldTheWholeReportInOrder) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int i = 0; i < 1500; ++i) {
        rtf += "Linha " + QByteArray::number(i) + "\\par\r\n";
    }
    rtf += tabela(1200, true);
    for (int i = 1500; i < 2100; ++i) {
        rtf += "\\pard Linha " + QByteArray::number(i) + "\\par\r\n";
    }
    rtf += "}";
    QStringList emFatias;
    std::vector<bool> ultimas;
    bool abreComTabela = false;
    lerRtfEmFatias(rtf, [&](QTextDocument& fatia, bool ultima) {
        emFatias << textosDe(fatia);
        ultimas.push_back(ultima);
        const QTextBlock segundo = fatia.begin().next();
        abreComTabela = abreComTabela || (fatia.begin().text().isEmpty() && segundo.isValid() &&
                                          QTextCursor(segundo).currentTable() != nullptr);
    });
    EXPECT_EQ(emFatias, textosDe(*lerRtf(rtf)));
    ASSERT_GE(ultimas.size(), 4u);
    EXPECT_TRUE(ultimas.back());
    EXPECT_EQ(std::count(ultimas.begin(), ultimas.end(), true), 1);
    EXPECT_TRUE(abreComTabela);
}
