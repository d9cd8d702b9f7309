#include "launcher/janela_inicial.h"

#include <gtest/gtest.h>

#include "common/argumentos.h"

using J = JanelaDoModo;

TEST(JanelaInicialTest, WindowsPerMode) {
    const struct {
        const char* modo;
        const char* arg3;
        QList<J> esperado;
    } casos[] = {
        {" cce ", "", {J::Espera}},
        {"Cce", "", {J::Espera}},
        {"cçe", "", {J::Espera}},
        {"RELATORIO", "", {J::Visualizador}},
        {"relatorio", "p", {J::Espera}},
        {"RELATORIO", " P", {J::Visualizador}},
        {"FTP", "", {J::Ftp}},
        {"sms", "", {J::Sms}},
        {"CNPJ", "", {J::Cnpj, J::Espera}},
        {"FT", "", {}},
        {"REL", "", {}},
        {"O,F", "", {}},
        {"", "", {J::Espera}},
        {"DISCO", "", {J::Espera}},
        {"QUALQUER", "", {J::Espera}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(janelasDoModo(normalizarModo(QString::fromUtf8(caso.modo)),
                                QString::fromUtf8(caso.arg3)),
                  caso.esperado)
            << caso.modo;
    }
}

TEST(JanelaInicialTest, ModeNormalisation) {
    EXPECT_EQ(normalizarModo(QStringLiteral(" \t cce\r\n")), QStringLiteral("CCE"));
    EXPECT_EQ(normalizarModo(QString::fromUtf8("cçe")), QString::fromUtf8("CçE"));
    EXPECT_EQ(normalizarModo(QString::fromUtf8(" promoção ")), QString::fromUtf8("PROMOçãO"));
}
