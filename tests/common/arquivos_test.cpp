/*
 * Checks file size by unit and the reading of whole files, both on relative paths in the fixture's
 * scratch folder. A file that can't be read raises ErroEntradaSaida in either function.
 */
#include "common/arquivos.h"

#include <gtest/gtest.h>

#include "base/erros.h"
#include "support/na_pasta_temporaria.h"

using ArquivosTest = NaPastaTemporaria;

TEST_F(ArquivosTest, TamanhoArquivoInEachUnit) {
    // 1572864 is 1.5 * 1024 * 1024, which makes the results exact: 1536 Kb and 1.5 Mb. An empty
    // unit means bytes.
    pasta_.gravar(QStringLiteral("f.bin"), QByteArray(1572864, 'x'));
    const struct {
        const char* unidade;
        double esperado;
    } casos[] = {{"b", 1572864},
                 {"", 1572864},
                 {"Kb", 1536},
                 {"Mb", 1.5},
                 {"Gb", 1572864.0 / 1024 / 1024 / 1024}};
    for (const auto& caso : casos) {
        EXPECT_DOUBLE_EQ(tamanhoArquivo(QStringLiteral("f.bin"), QString::fromUtf8(caso.unidade)),
                         caso.esperado)
            << caso.unidade;
    }
    EXPECT_THROW(tamanhoArquivo(QStringLiteral("falta.bin"), QStringLiteral("b")),
                 ErroEntradaSaida);
}

TEST_F(ArquivosTest, LerArquivoInteiroReadsEveryByteOrNamesTheFile) {
    // The length is given because the data contains a NUL, where a plain C string would stop.
    const QByteArray bytes("a\0b\r\n\x1a\xff", 7);
    pasta_.gravar(QStringLiteral("f.bin"), bytes);
    EXPECT_EQ(lerArquivoInteiro(QStringLiteral("f.bin")), bytes);
    pasta_.criarPasta(QStringLiteral("pasta"));
    for (const char* caminho : {"falta.bin", "pasta"}) {
        try {
            lerArquivoInteiro(QString::fromLatin1(caminho));
            // Reached only when no exception came, for the missing file or for the folder.
            ADD_FAILURE() << caminho;
        } catch (const ErroEntradaSaida& erro) {
            EXPECT_TRUE(erro.mensagem().contains(QLatin1String(caminho))) << caminho;
        }
    }
}
