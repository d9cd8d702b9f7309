// CNPJ.TXT: its lines, the numbering of secondary activities, the code page,
// and a replacement that fails without touching anything.
#include "cnpj/arquivo_cnpj.h"

#include <gtest/gtest.h>

#include <QDir>

#include "base/erros.h"
#include "support/na_pasta_temporaria.h"

namespace {

QStringList dezesseis() {
    QStringList valores;
    for (int i = 1; i <= kLinhasArquivoCnpj; ++i) {
        valores.append(QStringLiteral("v%1").arg(i));
    }
    return valores;
}

TEST(ArquivoCnpjTest, SixteenLabelledLinesThenTheNonEmptyActivitiesByNumber) {
    QStringList valores = dezesseis();
    valores[1] = QString::fromUtf8("AÇÚCAR\r\nLTDA");
    valores[10] = QString();
    QStringList cnae2;
    for (int k = 1; k <= 11; ++k) {
        cnae2.append(k == 2 || k == 5 ? QStringLiteral(" \t") : QStringLiteral("c%1").arg(k));
    }
    const QByteArray bytes = montarArquivoCnpj(valores, cnae2);
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 16 + 9 + 1);
    EXPECT_EQ(linhas[0], "EMPRESA TIPO   = v1\r");
    EXPECT_EQ(linhas[1],
              "RAZAO SOCIAL   = A\xC7\xDA"
              "CAR  LTDA\r");
    EXPECT_EQ(linhas[10], "UF             = \r");
    EXPECT_EQ(linhas[13], "CNAE PRINCIPAL = v14\r");
    EXPECT_EQ(linhas[15], "TELEFONE       = v16\r");
    EXPECT_EQ(linhas[16], "CNAE SEC 1     = c1\r");
    EXPECT_EQ(linhas[17], "CNAE SEC 3     = c3\r");
    EXPECT_EQ(linhas[18], "CNAE SEC 4     = c4\r");
    EXPECT_EQ(linhas[19], "CNAE SEC 6     = c6\r");
    EXPECT_EQ(linhas[23], "CNAE SEC 10     = c10\r");
    EXPECT_EQ(linhas[24], "CNAE SEC 11     = c11\r");
    EXPECT_EQ(linhas[25], "");
}

using GravarArquivoCnpjTest = NaPastaTemporaria;

TEST_F(GravarArquivoCnpjTest, ReplacesTheFileWholeOrFailsLeavingNothing) {
    gravarArquivoCnpj(dezesseis(), {});
    gravarArquivoCnpj(dezesseis(), {QStringLiteral("x")});
    EXPECT_TRUE(pasta_.ler(kArquivoCnpj).endsWith("CNAE SEC 1     = x\r\n"));

    PastaTemporaria outra;
    outra.criarPasta(kArquivoCnpj);
    ASSERT_TRUE(QDir::setCurrent(outra.caminho()));
    EXPECT_THROW(gravarArquivoCnpj(dezesseis(), {}), ErroEntradaSaida);
    EXPECT_EQ(QDir(outra.caminho()).entryList(QDir::Files), QStringList());
}

}  // namespace
