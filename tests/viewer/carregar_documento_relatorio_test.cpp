/*
 * Checks how a report's bytes are prepared: the print-copy mark swapped for a Unicode escape,
 * plain text decoded from Windows-1252, and rich text told apart by its first bytes.
 */
#include <gtest/gtest.h>

#include "viewer/carregar_documento_relatorio.h"

TEST(CarregarDocumentoRelatorioTest, PrintCopyMarksAlphaIgnoringCase) {
    const struct {
        const char* antes;
        const char* depois;
    } casos[] = {
        {"sem marca", "sem marca"},
        {"a\\fs4 \\fs23 b", "a\\uc1\\u945*b"},
        {"\\FS4 \\Fs23 x\\fs4 \\fs23 ", "\\uc1\\u945*x\\uc1\\u945*"},
        {"\\fs4 \\fs24 ", "\\fs4 \\fs24 "},
        {"\\fs4 \\fs23", "\\fs4 \\fs23"},  // the blank at the end belongs to it
    };
    // Only the whole mark with its final blank is replaced, so \fs24 stays.
    for (const auto& caso : casos) {
        EXPECT_EQ(bytesCopiaImpressao(QByteArray(caso.antes)), QByteArray(caso.depois))
            << caso.antes;
    }
}

TEST(CarregarDocumentoRelatorioTest, PlainTextInTheCodePage) {
    const DocumentoRelatorio documento =
        carregarDocumentoRelatorio(QByteArray("Relat\xf3rio de a\xe7\xe3o\r\n"));
    EXPECT_EQ(documento.rico, nullptr);
    EXPECT_EQ(documento.texto, QString::fromUtf8("Relatório de ação\r\n"));
    EXPECT_TRUE(ehTextoRico("{\\rtf1\\ansi}"));
    // A single blank before the brace makes it plain text.
    EXPECT_FALSE(ehTextoRico(" {\\rtf1"));
}
