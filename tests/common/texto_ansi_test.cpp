#include "common/texto_ansi.h"

#include <gtest/gtest.h>

TEST(TextoAnsiTest, RoundTripsWindows1252Accents) {
    const QByteArray bytes(
        "S\xe3o Jo\xe3o \x80 \x93\x94 a\xe7\xfa"
        "car");
    const QString texto = decodificarAnsi(bytes);
    EXPECT_EQ(texto, QString::fromUtf8("São João € “” açúcar"));
    EXPECT_EQ(codificarAnsi(texto), bytes);
}

// Whatever the converter would put there (the substitute byte 0x1A, which
// readers take for the end of the file), a character the code page lacks
// is one "?"; a character outside the basic plane too.
TEST(TextoAnsiTest, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
    const struct {
        const char* texto;
        QByteArray bytes;
    } casos[] = {
        {"a\u4e2db", "a?b"},
        {"caf\u00e9 \U0001F600!", "caf\xe9 ?!"},
        {"\u0100gua \u20ac", "?gua \x80"},  // no look-alike letter either
        {"\u4e2d\u6587", "??"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(codificarAnsi(QString::fromUtf8(caso.texto)), caso.bytes) << caso.texto;
    }
    // A lone half of a surrogate pair is no character either.
    EXPECT_EQ(codificarAnsi(QString(QChar(0xD83D)) + u'x'), QByteArray("?x"));
}
