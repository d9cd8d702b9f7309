/*
 * Checks which texts convert to a whole number, in decimal or with a hexadecimal prefix, and which
 * are refused.
 */
#include "common/inteiro.h"

#include <gtest/gtest.h>

TEST(InteiroTest, DecimalAndHexadecimalFormsAndEverythingElseRefused) {
    // Leading blanks are allowed and trailing ones are not. One sign may come first, even before a
    // prefix: -$10 is -16. A prefix needs at least one digit after it.
    const struct {
        const char* texto;
        bool aceito;
        qint64 valor;
    } casos[] = {
        {"12", true, 12},   {"  7", true, 7},    {"-3", true, -3},  {"+4", true, 4},
        {"$1F", true, 31},  {"x10", true, 16},   {"X10", true, 16}, {"0x10", true, 16},
        {"0X1f", true, 31}, {"-$10", true, -16}, {"", false, 0},    {" ", false, 0},
        {"7 ", false, 0},   {"1.5", false, 0},   {"abc", false, 0}, {"--1", false, 0},
        {"$", false, 0},    {"0x", false, 0},    {"+-1", false, 0}, {"1 2", false, 0},
    };
    for (const auto& caso : casos) {
        // No case expects -999, so an accepted text whose value was never stored is caught.
        qint64 valor = -999;
        EXPECT_EQ(converterInteiro(QString::fromLatin1(caso.texto), &valor), caso.aceito)
            << caso.texto;
        if (caso.aceito) {
            EXPECT_EQ(valor, caso.valor) << caso.texto;
        }
    }
}
