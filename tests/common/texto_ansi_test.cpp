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

TEST(TextoAnsiTest, CharactersOutsideTheCodePageDoNotBreakTheLine) {
    const QByteArray bytes = codificarAnsi(QString::fromUtf8("a\u4e2db"));
    ASSERT_GE(bytes.size(), 3);
    EXPECT_EQ(bytes.front(), 'a');
    EXPECT_EQ(bytes.back(), 'b');
}
