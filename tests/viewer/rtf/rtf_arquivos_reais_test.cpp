// The reader on files real writers made: pandoc (run here on relatorio.md)
// and LibreOffice Writer (relatorio_libreoffice.rtf, made by
// arquivos/gerar_libreoffice.sh). Text, formatting, the table and the
// picture are read back from the document.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <functional>

#include "viewer/rtf/rtf_reader.h"

namespace {

// The macro has to be a string literal, since QStringLiteral only takes one.
const QString kArquivos = QStringLiteral(RTF_ARQUIVOS_DIR);

// Runs in the folder of relatorio.md so that relative paths resolve there. The -s option asks for
// a whole document; without it pandoc writes a fragment with no {\rtf group around it. The result
// has to be read before returning, because the temporary folder is deleted with pasta.
QByteArray rtfDoPandoc() {
    QTemporaryDir pasta;
    QProcess pandoc;
    pandoc.setWorkingDirectory(kArquivos);
    pandoc.start(QStringLiteral("pandoc"), {QStringLiteral("-s"), QStringLiteral("relatorio.md"),
                                            QStringLiteral("-o"), pasta.filePath("r.rtf")});
    // waitForFinished also returns false when pandoc could not be started. The empty result then
    // stops the calling test at its ehRichText check.
    if (!pandoc.waitForFinished(60000) || pandoc.exitCode() != 0) {
        ADD_FAILURE() << "pandoc: " << pandoc.readAllStandardError().toStdString();
        return {};
    }
    QFile arquivo(pasta.filePath("r.rtf"));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

QByteArray rtfDoLibreOffice() {
    QFile arquivo(kArquivos + QStringLiteral("/relatorio_libreoffice.rtf"));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The first place the text is found; fails the test when it is not there.
QTextCursor achar(const QTextDocument& documento, const QString& texto) {
    // The cursor comes back with the match selected and its position at the end, so charFormat()
    // on it describes the last character of the match.
    const QTextCursor cursor = documento.find(texto);
    EXPECT_FALSE(cursor.isNull()) << texto.toStdString();
    return cursor;
}

QList<QTextImageFormat> imagens(const QTextDocument& documento) {
    QList<QTextImageFormat> lista;
    // A picture is one character whose format is an image format, so walking the fragments of
    // every block finds those inside table cells too.
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                lista.append(it.fragment().charFormat().toImageFormat());
            }
        }
    }
    return lista;
}

}  // namespace

TEST(RtfArquivosReaisTest, TextFormattingTableAndPictureOfEachWriter) {
    // The price column is the one expectation that differs: it is right-aligned in pandoc's file
    // and left-aligned in LibreOffice's.
    const struct {
        const char* escritor;
        std::function<QByteArray()> gerar;
        Qt::Alignment alinhamentoPreco;
    } casos[] = {
        {"pandoc", rtfDoPandoc, Qt::AlignRight},
        {"LibreOffice", rtfDoLibreOffice, Qt::AlignLeft},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.escritor);
        const QByteArray rtf = caso.gerar();
        ASSERT_TRUE(ehRichText(rtf));
        const auto documento = lerRtf(rtf);
        const QString texto = documento->toPlainText();
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Relatório de vendas\n")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8("acentuação: ação, maçã, você, pão.")));
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Fim do relatório.")));
        EXPECT_FALSE(texto.contains(u'?')) << "a fallback character was shown";

        EXPECT_TRUE(achar(*documento, QStringLiteral("negrito")).charFormat().font().bold());
        EXPECT_FALSE(achar(*documento, QStringLiteral("Texto com")).charFormat().font().bold());
        EXPECT_TRUE(achar(*documento, QString::fromUtf8("itálico")).charFormat().fontItalic());
        // The first "vendas" is in the heading that opens the text. Only the order of the sizes is
        // checked, not a size in points, so each writer may choose its own.
        EXPECT_GT(achar(*documento, QStringLiteral("vendas")).charFormat().fontPointSize(),
                  achar(*documento, QStringLiteral("negrito")).charFormat().fontPointSize());

        // Row 0 holds the column titles, so Açúcar in row 2 is the second product. Its price must
        // sit in the same table, one column to the right.
        const QTextCursor acucar = achar(*documento, QString::fromUtf8("Açúcar"));
        QTextTable* tabela = acucar.currentTable();
        ASSERT_NE(tabela, nullptr);
        EXPECT_EQ(tabela->rows(), 3);
        EXPECT_EQ(tabela->columns(), 2);
        const QTextTableCell celula = tabela->cellAt(acucar);
        EXPECT_EQ(celula.row(), 2);
        EXPECT_EQ(celula.column(), 0);
        const QTextCursor preco = achar(*documento, QStringLiteral("4,25"));
        EXPECT_EQ(preco.currentTable(), tabela);
        EXPECT_EQ(tabela->cellAt(preco).column(), 1);
        // The mask drops the vertical flags, leaving only the horizontal part to compare.
        EXPECT_EQ(preco.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  caso.alinhamentoPreco);
        // The whole block is compared, so stray text or a neighbouring cell run into this one
        // would show.
        EXPECT_EQ(achar(*documento, QStringLiteral("Produto")).block().text(),
                  QStringLiteral("Produto"));
        EXPECT_EQ(achar(*documento, QStringLiteral("Fim do")).currentTable(), nullptr);

        const QList<QTextImageFormat> figuras = imagens(*documento);
        ASSERT_EQ(figuras.size(), 1);
        // The format holds only a name; the pixels are a resource of the document under that name.
        // The size checked is that of the decoded image, not the size it is shown at.
        const QImage logo =
            documento->resource(QTextDocument::ImageResource, figuras[0].name()).value<QImage>();
        EXPECT_EQ(logo.size(), QSize(40, 20));
        EXPECT_EQ(logo.pixelColor(5, 5), QColor(200, 30, 30));
    }
}

TEST(RtfArquivosReaisTest, LibreOfficeColoursAlignmentAndUnderline) {
    const auto documento = lerRtf(rtfDoLibreOffice());
    const QTextCursor vermelho = achar(*documento, QStringLiteral("Centralizado em vermelho"));
    EXPECT_EQ(vermelho.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(vermelho.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(achar(*documento, QString::fromUtf8("À direita")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_TRUE(achar(*documento, QStringLiteral("sublinhado")).charFormat().fontUnderline());
    // Formatting must end with its group: a word outside the underlined run stays plain.
    EXPECT_FALSE(achar(*documento, QStringLiteral("negrito")).charFormat().fontUnderline());
    // The heading names its font (\f3); the body text takes the default one (\deff3).
    EXPECT_EQ(
        achar(*documento, QStringLiteral("vendas")).charFormat().fontFamilies().toStringList(),
        QStringList{QStringLiteral("Liberation Serif")});
    EXPECT_EQ(
        achar(*documento, QStringLiteral("Fim do")).charFormat().fontFamilies().toStringList(),
        QStringList{QStringLiteral("Liberation Serif")});
}

TEST(RtfArquivosReaisTest, EveryTruncationOfARealFileReadsWithoutFault) {
    const QByteArray rtf = rtfDoLibreOffice();
    // Starts at 5 because "{\rtf" is the shortest beginning taken as rich text; a shorter one
    // would be refused. Steps of 97 bytes make the cuts fall at varied places, in the middle of
    // words, groups and picture data.
    for (qsizetype tamanho = 5; tamanho < rtf.size(); tamanho += 97) {
        const auto documento = lerRtf(rtf.left(tamanho));
        ASSERT_NE(documento, nullptr);
    }
}
