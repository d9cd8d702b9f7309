/*
 * Checks the order in which a setting is looked up: the environment variable with the RELATORIOS_
 * prefix, then relatorios.ini beside the executable, then the caller's default.
 */
#include "common/configuracao.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

TEST(ConfiguracaoTest, EnvironmentThenIniFileThenDefault) {
    const QString ini = QCoreApplication::applicationDirPath() + QStringLiteral("/relatorios.ini");
    {
        // The inner scope closes the file, so its contents are on disk before the first lookup.
        QFile arquivo(ini);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("[relatorios]\r\nTESTE_A=do arquivo\r\nTESTE_B=tamb\xe9m do arquivo\r\n");
    }
    // Loaded settings are kept between calls; without this, values read by an earlier test could
    // hide the new file.
    esquecerConfiguracaoCarregada();
    qputenv("RELATORIOS_TESTE_A", "do ambiente");
    EXPECT_EQ(lerConfiguracao(QStringLiteral("TESTE_A"), QStringLiteral("x")),
              QStringLiteral("do ambiente"));
    EXPECT_EQ(lerConfiguracao(QStringLiteral("TESTE_B"), QStringLiteral("x")),
              QString::fromUtf8("também do arquivo"));
    EXPECT_EQ(lerConfiguracao(QStringLiteral("TESTE_C"), QStringLiteral("padrão")),
              QString::fromUtf8("padrão"));
    EXPECT_EQ(lerConfiguracao(QStringLiteral("CODEPAGE")), QStringLiteral("windows-1252"));
    qunsetenv("RELATORIOS_TESTE_A");
    QFile::remove(ini);
    // Comes after the file is removed, so the next lookup can't see this test's values.
    esquecerConfiguracaoCarregada();
}
