#include "viewer/rtf/copia_impressao.h"

#include <gtest/gtest.h>

#include "viewer/rtf/rtf_reader.h"

TEST(CopiaImpressaoTest, EveryMarkBecomesAnAlphaWhateverItsLetterCase) {
    // In the third case the first \fs4 stays and the match starts at the second. Without the
    // closing blank, or with no blank or two in the middle, nothing changes.
    const struct {
        const char* texto;
        const char* copia;
    } casos[] = {
        {"\\fs4 \\fs23 ", "\\uc1\\u945*"},
        {"a\\fs4 \\fs23 b\\FS4 \\Fs23 c", "a\\uc1\\u945*b\\uc1\\u945*c"},
        {"\\fs4 \\fs4 \\fs23 x", "\\fs4 \\uc1\\u945*x"},
        {"\\fs4 \\fs23", "\\fs4 \\fs23"},
        {"\\fs4\\fs23 ", "\\fs4\\fs23 "},
        {"\\fs4  \\fs23 ", "\\fs4  \\fs23 "},
        {"texto simples", "texto simples"},
        {"", ""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(prepararCopiaImpressao(caso.texto), QByteArray(caso.copia)) << caso.texto;
    }
}

// Read in parts, the copy is the same wherever the parts are cut, a mark
// cut in two included.
TEST(CopiaImpressaoTest, PartsGiveTheSameCopyWhereverTheyAreCut) {
    // Ends in half a mark, which must come out unchanged with the last part.
    const QByteArray texto = "ab\\fs4 \\fs23 cd\\FS4 \\fs23 \\fs4 \\fs4 \\fs23 x\\fs4 \\fs2";
    const QByteArray inteira = prepararCopiaImpressao(texto);
    for (qsizetype tamanho = 1; tamanho <= texto.size(); ++tamanho) {
        CopiaImpressaoEmPartes copia;
        QByteArray juntas;
        for (qsizetype inicio = 0; inicio < texto.size(); inicio += tamanho) {
            juntas += copia.preparar(QByteArrayView(texto).sliced(inicio).first(
                                         std::min(tamanho, texto.size() - inicio)),
                                     inicio + tamanho >= texto.size());
        }
        EXPECT_EQ(juntas, inteira) << "parts of " << tamanho;
    }
}

TEST(CopiaImpressaoTest, RichTextPrintsAnAlphaWhereTheScreenShowsNothing) {
    const QByteArray relatorio =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}"
        "\\pard\\f0\\fs23 Total \\fs4 \\fs23 parcial\\par}";
    EXPECT_EQ(lerRtf(relatorio)->toPlainText(), QString::fromUtf8("Total parcial\n"));
    EXPECT_EQ(lerRtf(prepararCopiaImpressao(relatorio))->toPlainText(),
              QString::fromUtf8("Total \u03B1parcial\n"));
}
