// Message texts in the GSM 7-bit default alphabet.
#include <gtest/gtest.h>

#include "platform/sms/gsm_alphabet.h"

namespace {

TEST(GsmAlphabetTest, TextBecomesOneByteACharacter) {
    struct Caso {
        const char* texto;  // UTF-8
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"Oi 123", QByteArray("Oi 123")},
        {"@ $ _", QByteArray("\x00 \x02 \x11", 5)},
        {"é É à Ç Ñ ü £ ¿", QByteArray("\x05 \x1F \x7F \x09 \x5D \x7E \x01 \x60")},
        // Outside the alphabet: the unaccented letter.
        {"ação ÁÊÍÓÚ ç", QByteArray("acao AEIOU c")},
        // Neither: a question mark; the extension table and Ctrl-Z are not used.
        {"€[]{}\\^~| Ξ 😀", QByteArray("????????? ? ?")},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(platform::toGsmAlphabet(QString::fromUtf8(caso.texto)), caso.bytes) << caso.texto;
    }
}

TEST(GsmAlphabetTest, EveryCodeButEscapeAndCtrlZComesBack) {
    QByteArray todos;
    for (int codigo = 0; codigo < 128; ++codigo) {
        if (codigo != 0x1A && codigo != 0x1B) {
            todos.append(static_cast<char>(codigo));
        }
    }
    EXPECT_EQ(platform::toGsmAlphabet(platform::fromGsmAlphabet(todos)), todos);
}

}  // namespace
