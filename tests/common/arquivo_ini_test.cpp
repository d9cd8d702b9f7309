/*
 * Feeds INI content to ArquivoIni, mostly as bytes built in memory, and checks what comes back
 * from lookups by section and key. Most tests parse once with deBytes and then ask ler for values,
 * passing a default where a miss has to show; carregar is used where the bytes come from a path.
 * The numbered-section tests check which DOC1, DOC2... names are listed and where the listing
 * stops. The tests share no state, so they can run in any order.
 */
#include "common/arquivo_ini.h"

#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"

namespace {

// The QByteArray is built from a C string, so the text ends at its first zero byte; input with
// zeros inside, such as UTF-16, has to go to deBytes directly.
ArquivoIni ini(const char* texto) {
    return ArquivoIni::deBytes(QByteArray(texto));
}

}  // namespace

// Blanks around a name and an unquoted value are dropped, while a matching pair of quotes is
// removed and the blanks inside it stay. Only the first "=" splits the line, so "igual=a=b" gives
// "a=b". The first of two equal keys wins, and a second [dados] adds nothing to the first.
TEST(ArquivoIniTest, ReadsValuesByTheProfileRules) {
    const ArquivoIni arquivo =
        ini("; comment=ignored\r\n"
            "solta=sem secao\r\n"
            "[Dados]\r\n"
            "  Nome  =   Maria da Silva   \r\n"
            "aspas=\"  entre aspas  \"\r\n"
            "simples='x'\r\n"
            "misturadas=\"x'\r\n"
            "linha sem igual\r\n"
            "igual=a=b\r\n"
            "nome=segunda ignorada\r\n"
            ";nome=comentario\r\n"
            "vazio=\r\n"
            "[dados]\r\n"
            "extra=secao repetida nao conta\r\n");
    const struct {
        const char* secao;
        const char* chave;
        const char* esperado;
    } casos[] = {
        {"DADOS", "NOME", "Maria da Silva"}, {"dados", "aspas", "  entre aspas  "},
        {"Dados", "simples", "x"},           {"Dados", "misturadas", "\"x'"},
        {"Dados", "igual", "a=b"},           {"Dados", "vazio", ""},
        {"Dados", "extra", "padrao"},        {"Dados", "linha sem igual", "padrao"},
        {"Outra", "nome", "padrao"},         {"", "solta", "padrao"},
    };
    // The default is a word found nowhere in the text, which separates a missing key from an empty
    // one: "vazio=" must give "", but "linha sem igual" must give "padrao".
    for (const auto& caso : casos) {
        EXPECT_EQ(arquivo.ler(QString::fromUtf8(caso.secao), QString::fromUtf8(caso.chave),
                              QStringLiteral("padrao")),
                  QString::fromUtf8(caso.esperado))
            << caso.secao << "/" << caso.chave;
    }
}

// Names with letters outside ASCII match without regard to case too, in a
// one-byte code page and in UTF-8, in small sections and in large ones.
TEST(ArquivoIniTest, MatchesAccentedNamesWithoutRegardToCase) {
    QByteArray muitas;
    // Forty filler keys make [Grande] the large section, with the accented key placed after all of
    // them.
    for (int i = 0; i < 40; ++i) {
        muitas += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    }
    const QByteArray ansi = "[ Se\xe7\xe3o ]\r\n Observa\xe7\xe3o =ok\r\n[Grande]\r\n" + muitas +
                            "Observa\xc7\xc3O=grande\r\n";
    // Latin-1 and Windows-1252 agree on the accented bytes used here, so this text is the same
    // content that the second parse receives as UTF-8 behind its mark.
    const QString texto = QString::fromLatin1(ansi);
    for (const ArquivoIni& arquivo :
         {ArquivoIni::deBytes(ansi), ArquivoIni::deBytes("\xEF\xBB\xBF" + texto.toUtf8())}) {
        EXPECT_EQ(arquivo.ler(QStringLiteral("SEÇÃO"), QStringLiteral("observação")),
                  QStringLiteral("ok"));
        // The blank after the requested key is ignored as well, just like the blanks around names
        // in the file.
        EXPECT_EQ(arquivo.ler(QStringLiteral("seção"), QStringLiteral("OBSERVAÇÃO ")),
                  QStringLiteral("ok"));
        EXPECT_EQ(arquivo.ler(QStringLiteral("grande"), QStringLiteral("observação")),
                  QStringLiteral("grande"));
        EXPECT_EQ(arquivo.ler(QStringLiteral("grande"), QStringLiteral("K39")),
                  QStringLiteral("39"));
        // Ignoring case does not mean ignoring accents: "secao" must not find "Seção".
        EXPECT_EQ(arquivo.ler(QStringLiteral("secao"), QStringLiteral("observacao"), "x"),
                  QStringLiteral("x"));
    }
}

TEST(ArquivoIniTest, CutsValuesAt2047Characters) {
    const QByteArray longo(5000, 'x');
    const ArquivoIni arquivo = ArquivoIni::deBytes("[S]\nk=" + longo + "\n");
    EXPECT_EQ(arquivo.ler(QStringLiteral("S"), QStringLiteral("k")).size(), 2047);
}

TEST(ArquivoIniTest, ReadsWindows1252BytesAsTheirCharacters) {
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("r.ini"),
                 QByteArray("[EMITENTE]\r\nnome=Jos\xe9 Concei\xe7\xe3o\r\n"));
    const ArquivoIni arquivo = ArquivoIni::carregar(pasta.caminho(QStringLiteral("r.ini")));
    EXPECT_EQ(arquivo.ler(QStringLiteral("emitente"), QStringLiteral("NOME")),
              QString::fromUtf8("José Conceição"));
}

TEST(ArquivoIniTest, MissingFileReadsAsEmpty) {
    const ArquivoIni arquivo = ArquivoIni::carregar(QStringLiteral("/nao/existe.ini"));
    EXPECT_EQ(arquivo.ler(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(arquivo.secaoExiste(QStringLiteral("a")));
}

// Counting starts at 1 and ends at the first gap, so DOC4 is not listed when DOC3 is missing. A
// section holding only a comment counts as empty. The names come back with the prefix as
// requested: [doc1] is listed as "DOC1".
TEST(ArquivoIniTest, NumberedSectionsStopAtTheFirstMissingOrEmptyOne) {
    const struct {
        const char* texto;
        QStringList esperado;
    } casos[] = {
        {"[DOC1]\na=1\n[DOC2]\na=2\n[DOC4]\na=4\n", {"DOC1", "DOC2"}},
        {"[doc1]\na=1\n", {"DOC1"}},
        {"[DOC1]\na=1\n[DOC2]\n[DOC3]\na=3\n", {"DOC1"}},
        {"[DOC1]\n; só comentário\n", {}},
        {"[DOC2]\na=2\n", {}},
        {"", {}},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ini(caso.texto).secoesNumeradas(QStringLiteral("DOC")), caso.esperado)
            << caso.texto;
    }
}

TEST(ArquivoIniTest, SurvivesInputThatIsNoIniFile) {
    QByteArray lixo;
    // 7919 is odd, so any 256 consecutive steps produce every byte value once, zeros and line ends
    // included. The largest product, about 792 million, still fits an int.
    for (int i = 0; i < 100000; ++i) {
        lixo.append(static_cast<char>((i * 7919) % 256));
    }
    // The last line is a section header of over a million brackets that is never closed.
    const ArquivoIni arquivo = ArquivoIni::deBytes(lixo + "\n[" + QByteArray(1 << 20, '[') + "\n");
    EXPECT_TRUE(arquivo.secoesNumeradas(QStringLiteral("DOC")).isEmpty());
}

// A byte-order mark says the encoding; without one the code page applies.
// Every kind of line end separates lines.
TEST(ArquivoIniTest, ByteOrderMarksAndLineEnds) {
    const QString texto = QStringLiteral("[DOC1]\nnome=Conceição\ncidade=Belém\n[DOC2]\nnome=Inês");
    const auto comFins = [&](const char* fim) {
        // QString::replace changes the string in place, so each call works on a copy and texto
        // keeps its plain line feeds for the next one.
        QString t = texto;
        return t.replace(u'\n', QLatin1String(fim));
    };
    const auto utf16 = [](const QString& t, bool pequenoPrimeiro) {
        QByteArray bytes = pequenoPrimeiro ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        // Each UTF-16 unit is split into two bytes, ordered to match the mark: "ç" (U+00E7)
        // becomes E7 00 after FF FE, and 00 E7 after FE FF.
        for (const QChar c : t) {
            const char alto = static_cast<char>(c.unicode() >> 8);
            const char baixo = static_cast<char>(c.unicode() & 0xFF);
            bytes += pequenoPrimeiro ? baixo : alto;
            bytes += pequenoPrimeiro ? alto : baixo;
        }
        return bytes;
    };
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"windows-1252 CR LF", QByteArray("[DOC1]\r\nnome=Concei\xe7\xe3o\r\ncidade=Bel\xe9m\r\n"
                                          "[DOC2]\r\nnome=In\xeas")},
        {"windows-1252 LF", comFins("\n").toLatin1()},
        {"windows-1252 CR", comFins("\r").toLatin1()},
        {"windows-1252, every line end mixed",
         QByteArray("[DOC1]\r\nnome=Concei\xe7\xe3o\rcidade=Bel\xe9m\n[DOC2]\r\r\nnome=In\xeas")},
        {"UTF-8 with mark, CR LF", "\xEF\xBB\xBF" + comFins("\r\n").toUtf8()},
        {"UTF-8 with mark, CR", "\xEF\xBB\xBF" + comFins("\r").toUtf8()},
        {"UTF-16LE with mark", utf16(comFins("\r\n"), true)},
        {"UTF-16BE with mark, LF", utf16(comFins("\n"), false)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const ArquivoIni arquivo = ArquivoIni::deBytes(caso.bytes);
        // In the mixed case "[DOC2]" is followed by CR CR LF, which leaves a blank line before its
        // key; the section must still count as filled.
        EXPECT_EQ(arquivo.secoesNumeradas(QStringLiteral("DOC")),
                  QStringList({QStringLiteral("DOC1"), QStringLiteral("DOC2")}));
        EXPECT_EQ(arquivo.ler(QStringLiteral("DOC1"), QStringLiteral("nome")),
                  QStringLiteral("Conceição"));
        EXPECT_EQ(arquivo.ler(QStringLiteral("DOC1"), QStringLiteral("cidade")),
                  QStringLiteral("Belém"));
        // This value is the last line of each input and has no line end after it, so it also
        // checks that the end of the data closes a line.
        EXPECT_EQ(arquivo.ler(QStringLiteral("DOC2"), QStringLiteral("nome")),
                  QStringLiteral("Inês"));
    }
}

// Many keys in one section: every one is found and the first of a repeated
// key still wins.
TEST(ArquivoIniTest, LargeSectionKeepsTheFirstOfEachKey) {
    QByteArray texto = "[DADOS]\r\n";
    for (int i = 0; i < 20000; ++i) {
        texto += "chave" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    }
    // Differs from "chave7" in case only, so it is a repeat and must not replace the 7.
    texto += "CHAVE7=repetida\r\n";
    const ArquivoIni arquivo = ArquivoIni::deBytes(texto);
    EXPECT_EQ(arquivo.ler(QStringLiteral("dados"), QStringLiteral("Chave7")), QStringLiteral("7"));
    EXPECT_EQ(arquivo.ler(QStringLiteral("dados"), QStringLiteral("chave19999")),
              QStringLiteral("19999"));
    // The keys stop at chave19999, so this is the first number past the end and has to give the
    // default.
    EXPECT_EQ(
        arquivo.ler(QStringLiteral("dados"), QStringLiteral("chave20000"), QStringLiteral("-")),
        QStringLiteral("-"));
}
