#include <gtest/gtest.h>

#include "viewer/core/carregar_documento_relatorio.h"

TEST(CarregarDocumentoRelatorioTest, PlainTextInTheCodePage) {
    const DocumentoRelatorio documento =
        carregarDocumentoRelatorio(QByteArray("Relat\xf3rio de a\xe7\xe3o\r\n"));
    EXPECT_EQ(documento.rico, nullptr);
    EXPECT_EQ(documento.texto, QString::fromUtf8("Relatório de ação\r\n"));
}

// A file starting with "{\rtf" goes to the rich-text reader; one with a
// blank before it is plain text showing its source.
TEST(CarregarDocumentoRelatorioTest, RichTextGoesToTheReader) {
    const DocumentoRelatorio rico = carregarDocumentoRelatorio(
        QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Courier New;}}\\pard\\f0\\fs24 "
                   "Relat\\'f3rio {\\b total}\\par}"));
    ASSERT_NE(rico.rico, nullptr);
    EXPECT_TRUE(rico.texto.isEmpty());
    EXPECT_EQ(rico.rico->toPlainText().trimmed(), QString::fromUtf8("Relatório total"));
    const DocumentoRelatorio simples = carregarDocumentoRelatorio(QByteArray(" {\\rtf1 x}"));
    EXPECT_EQ(simples.rico, nullptr);
    EXPECT_EQ(simples.texto, QStringLiteral(" {\\rtf1 x}"));
}
