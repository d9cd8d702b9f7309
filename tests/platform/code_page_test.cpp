// The code pages the program reads and writes, by bytes and characters.
// The same table checks the Windows converters (on Windows) and Qt's (here):
// both must give these characters.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "support/impressao_qt.h"

namespace {

struct Caso {
    int codePage;
    const char* bytes;
    const char* texto;  // UTF-8
};

// Bytes -> characters, from the code pages' published tables; every row
// also comes back to its bytes.
constexpr Caso kTabela[] = {
    {1252, "\x80\x82\x85\x8A\x91\x92\x93\x94\x96\x97\x99\x9F\xA0\xAA\xBA", "€‚…Š‘’“”–—™Ÿ\u00A0ªº"},
    {1252, "Pre\xE7o \xE0 vista: R$ 9,90 \x96 A\xC7\xC3O n\xBA 5",
     "Preço à vista: R$ 9,90 – AÇÃO nº 5"},
    {850, "\x80\x81\x82\x83\x85\x87\x88\x90\x93\xA0\xA1\xA2\xA3\xA4\xA6\xA7", "ÇüéâàçêÉôáíóúñªº"},
    {850, "\xB5\xB6\xB7\xC6\xC7\xD2\xD5\xD6\xE0\xE2\xE4\xE5\xE9\x9C\xF8\xFF",
     "ÁÂÀãÃÊıÍÓÔõÕÚ£°\u00A0"},
    {850, "\xC9\xCD\xBB\xBA\xDB\xB0", "╔═╗║█░"},
    {850, "\x01\x1A\x1C\x7F", "\x01\x1A\x1C\x7F"},  // control codes stay themselves
    {1250, "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", "Příliš žluťoučký kůň"},
    {1250,
     "\xA3\xF3"
     "d\x9F \x8C\xB9\xEA\xE6\xF1 \xD5\xFB \x80",
     "Łódź Śąęćń Őű €"},
    {1251, "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \xB9 \x88 \x80 \xB4\xAF\xB3", "Привет Ёё № € Ђ ґЇі"},
    {932, "\x82\xA0\x83\x41\x88\x9F\x93\xFA\x96\x7B\xB1", "あア亜日本ｱ"},
    {932, "\x95\x5C\x83\x5C\x5C\x7E", "表ソ\\~"},  // 0x5C as a second byte
    {932, "\x81\x60\x81\x5F\x81\x7C\x81\x91\x87\x40\x87\x54", "～＼－￠①Ⅰ"},
};

// Characters a code page cannot hold: one "?" each, never a look-alike
// ("ā" as "a") nor a control code.
constexpr Caso kSemLugar[] = {
    {1252, "a?b?c?d?e?", "aābČc日d😀e\u2028"},
    {850, "? ?", "€ ™"},
    {1250, "S?o", "São"},
    {1251, "caf?", "café"},
    {932, "???? ?", "é€😀¥ ā"},
};

}  // namespace

TEST(CodePageTest, BytesAndCharactersOfTheTable) {
    for (const Caso& caso : kTabela) {
        const QByteArray bytes(caso.bytes);
        const QString texto = QString::fromUtf8(caso.texto);
        ASSERT_TRUE(platform::isCodePageAvailable(caso.codePage)) << caso.codePage;
        EXPECT_EQ(platform::decodeCodePage(caso.codePage, bytes), texto)
            << caso.codePage << " " << caso.texto;
        EXPECT_EQ(platform::encodeCodePage(caso.codePage, texto), bytes)
            << caso.codePage << " " << caso.texto;
    }
}

TEST(CodePageTest, WhatACodePageCannotHoldBecomesAQuestionMark) {
    for (const Caso& caso : kSemLugar) {
        EXPECT_EQ(platform::encodeCodePage(caso.codePage, QString::fromUtf8(caso.texto)),
                  QByteArray(caso.bytes))
            << caso.codePage << " " << caso.texto;
    }
    // A lone half of a surrogate pair is no character either.
    EXPECT_EQ(platform::encodeCodePage(1252, QStringView(u"x\xD800y")), QByteArray("x?y"));
}

TEST(CodePageTest, NamesSettingsGive) {
    const struct {
        const char* nome;
        int codePage;
    } casos[] = {
        {"windows-1252", 1252},
        {"Windows-1250", 1250},
        {"cp850", 850},
        {"IBM850", 850},
        {"ibm-437", 437},
        {"1251", 1251},
        {" CP1252 ", 1252},
        {"Shift_JIS", 932},
        {"windows-31j", 932},
        {"UTF-8", 65001},
        {"ISO-8859-1", 28591},
        {"ISO-8859-15", 28605},
        {"latin1", 28591},
        {"", 0},
        {"klingon", 0},
        {"cp", 0},
        {"windows-", 0},
        {"cp-850", 0},
        {"12a", 0},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(platform::codePageNumber(caso.nome), caso.codePage) << caso.nome;
    }
    EXPECT_EQ(platform::codePageNumber("System"), platform::defaultCodePage());
    EXPECT_TRUE(platform::isCodePageAvailable(platform::defaultCodePage()));
    EXPECT_EQ(platform::defaultCodePageName(),
              QStringLiteral("windows-%1").arg(platform::defaultCodePage()));
}

TEST(CodePageTest, AnUnknownCodePageReadsAndWritesLatin1) {
    EXPECT_FALSE(platform::isCodePageAvailable(0));
    EXPECT_FALSE(platform::isCodePageAvailable(99999));
    EXPECT_EQ(platform::decodeCodePage(0, "\x80\xE9"), QString::fromUtf8("\u0080\u00E9"));
    EXPECT_EQ(platform::encodeCodePage(99999, u"é€"), QByteArray("\xE9?"));
}

TEST(CodePageTest, UnicodeAndItsByteOrderMarkPassWhole) {
    const QString texto = QString::fromUtf8("\xEF\xBB\xBFSão 😀");
    EXPECT_EQ(platform::decodeCodePage(platform::kCodePageUtf8, texto.toUtf8()), texto);
    EXPECT_EQ(platform::encodeCodePage(platform::kCodePageUtf8, texto), texto.toUtf8());
}
