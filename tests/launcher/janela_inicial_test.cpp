/*
 * Checks, without starting the program, how its arguments decide which windows open. A mode word
 * is normalised first, then looked up together with the third argument. The last test covers the
 * two word lists, where pieces of entries count as well as whole words.
 */
#include "launcher/janela_inicial.h"

#include <gtest/gtest.h>

#include "launcher/tabela_modos.h"

using J = JanelaInicial;

// An empty list means that no window opens, while unknown words and an empty mode still get
// Espera. The third argument is compared untrimmed: "p" turns RELATORIO into Espera, but " P"
// leaves it at DoModo.
TEST(JanelaInicialTest, WindowsPerMode) {
    const struct {
        const char* modo;
        const char* arg3;
        QList<J> esperado;
    } casos[] = {
        {" cce ", "", {J::Espera}},
        {"Cce", "", {J::Espera}},
        {"cçe", "", {J::Espera}},
        {"RELATORIO", "", {J::DoModo}},
        {"relatorio", "p", {J::Espera}},
        {"RELATORIO", " P", {J::DoModo}},
        {"FTP", "", {J::DoModo}},
        {"sms", "", {J::DoModo}},
        {"CNPJ", "", {J::DoModo, J::Espera}},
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
    // Only ASCII letters are raised, so "cçe" becomes "CçE" and never equals "CCE".
    EXPECT_EQ(normalizarModo(QString::fromUtf8("cçe")), QString::fromUtf8("CçE"));
    EXPECT_EQ(normalizarModo(QString::fromUtf8(" promoção ")), QString::fromUtf8("PROMOçãO"));
}

// Blanks count in the match: "SMS, CNPJ" is known, "S,CNPJ" is not.
TEST(TabelaModosTest, KnownModeListAndOwnWindowListComeFromTheTable) {
    const struct {
        const char* palavra;
        bool conhecido;
        bool pedacoComJanela;
    } casos[] = {
        {"CCE", true, false},     {"COD", true, false},     {"SMS, CNPJ", true, false},
        {"S,CNPJ", false, false}, {"RIO,FTP", false, true}, {"O,F", true, true},
        {"PDF", true, false},     {"", false, false},       {"XYZ", false, false},
        {"CNPJ", true, false},    {"SMS", true, true},      {"FT", true, true},
    };
    for (const auto& caso : casos) {
        const QString palavra = QString::fromLatin1(caso.palavra);
        EXPECT_EQ(modoConhecido(palavra), caso.conhecido) << caso.palavra;
        EXPECT_EQ(pedacoDeModoComJanela(palavra), caso.pedacoComJanela) << caso.palavra;
    }
}
