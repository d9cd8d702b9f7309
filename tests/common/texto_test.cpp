/*
 * Checks the text helpers on their own: bars turned into carriage returns, fields picked out of a
 * separated list, trimming and ASCII upper-casing. None of them needs files or shared state.
 */
#include "common/texto.h"

#include <gtest/gtest.h>

TEST(QuebraLinhasTest, TurnsBarsIntoCarriageReturns) {
    EXPECT_EQ(quebraLinhas(QStringLiteral("  linha1|linha2|  ")),
              QStringLiteral("linha1\rlinha2\r"));
    // Text made only of blanks and line ends is trimmed away entirely, whereas bars aren't blanks
    // and survive as carriage returns.
    EXPECT_EQ(quebraLinhas(QStringLiteral("\t\r\n")), QString());
    EXPECT_EQ(quebraLinhas(QStringLiteral("||")), QStringLiteral("\r\r"));
}

// The index counts non-empty fields from 0, and one past the last gives an empty string. One
// apostrophe is removed before the split: o'a;b'c;d is read as oa;b'c;d, so field 0 is oa.
TEST(PegaCampoTest, FieldsByTheListRules) {
    const struct {
        const char* texto;
        int indice;
        char separador;
        const char* esperado;
    } casos[] = {
        {"123;;ABC", 0, ';', "123"},
        {"123;;ABC", 1, ';', "ABC"},
        {"123;;ABC", 2, ';', ""},
        {"CAIXA D'AGUA;10", 0, ';', "CAIXA DAGUA"},
        {"CAIXA D'AGUA;10", 1, ';', "10"},
        {"", 0, ';', ""},
        {"", 3, ';', ""},
        {"\"a;b\";c", 0, ';', "\"a;b\""},
        {"\"a;b\";c", 1, ';', "c"},
        {"A;  B  ;C", 1, ';', "B  "},
        {"a@x.com|b@y.com", 1, '|', "b@y.com"},
        {" a | \r\n b ", 1, '|', "b "},
        {"x'y'z;w", 0, ';', "xy'z;w"},
        {"o'a;b'c;d", 0, ';', "oa"},
        {"'a;b'c;d", 0, ';', "a"},
        {"p\"sem fim;x", 0, ';', "p\"sem fim;x"},
        {"a\rb\nc", 2, ';', "c"},
        {"   ", 0, ';', ""},
        {";;;", 0, ';', ""},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(pegaCampo(QString::fromUtf8(caso.texto), caso.indice, QChar(caso.separador)),
                  QString::fromUtf8(caso.esperado))
            << caso.texto << " [" << caso.indice << "]";
    }
}

// Control characters at the ends are trimmed along with blanks, but 0x7F is not. Upper-casing
// changes a to z only, so ç and ã stay as they are.
TEST(TextoTest, TrimmingAndUpperCasingTouchOnlyWhatTheRulesSay) {
    EXPECT_EQ(aparado(QStringLiteral(" \t\x01 a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(aparado(QStringLiteral("\x7f")), QStringLiteral("\x7f"));
    EXPECT_EQ(maiusculasAscii(QString::fromUtf8("cçe ãz")), QString::fromUtf8("CçE ãZ"));
}
