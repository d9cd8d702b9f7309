// The compose dialog's address test, kept as the callers know it: it refuses
// some well-formed addresses on purpose.
#include "common/validar_email.h"

#include <gtest/gtest.h>

#include <QString>

TEST(ValidarEmailTest, AcceptsAndRefusesAsTheDialogDoes) {
    const struct {
        const char* endereco;
        bool aceito;
    } casos[] = {
        {"cliente@loja.com.br", true},
        {"Cliente_01.X-y@Loja-2.COM", true},
        {"a@bc.de", true},   // five characters, two after the first dot
        {"a@b.cd", false},   // a four-character domain, well formed but refused
        {"a@bcd.e", false},  // one character after the first dot
        {"a@bcde.", false},  // nothing after it
        {"a@bcdef", false},  // no dot
        {"clientesemarroba.com", false},
        {"@loja.com", false},      // nothing before the at sign
        {"a b@loja.com", false},   // a blank
        {"joão@loja.com", false},  // an accented letter
        {"a@loja.com ", false},
        {"a@b@loja.com", false},  // the second at sign fails the character test
        {"", false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(validarEmail(QString::fromUtf8(caso.endereco)), caso.aceito) << caso.endereco;
    }
}

TEST(ValidarEmailTest, CharacterTestAllowsOnlyLettersDigitsDotHyphenUnderscore) {
    EXPECT_TRUE(caracteresValidos(u""));
    EXPECT_TRUE(caracteresValidos(u"AZaz09-._"));
    for (const char16_t c : {u'@', u' ', u'+', u'ç', u'/', u'\t'}) {
        EXPECT_FALSE(caracteresValidos(QString(QChar(c)))) << static_cast<int>(c);
    }
}
