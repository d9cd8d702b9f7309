#include "common/arquivo_ini.h"

#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"

namespace {

ArquivoIni ini(const char* texto) {
    return ArquivoIni::deBytes(QByteArray(texto));
}

}  // namespace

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
    for (const auto& caso : casos) {
        EXPECT_EQ(arquivo.ler(QString::fromUtf8(caso.secao), QString::fromUtf8(caso.chave),
                              QStringLiteral("padrao")),
                  QString::fromUtf8(caso.esperado))
            << caso.secao << "/" << caso.chave;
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
    for (int i = 0; i < 100000; ++i) {
        lixo.append(static_cast<char>((i * 7919) % 256));
    }
    const ArquivoIni arquivo = ArquivoIni::deBytes(lixo + "\n[" + QByteArray(1 << 20, '[') + "\n");
    EXPECT_TRUE(arquivo.secoesNumeradas(QStringLiteral("DOC")).isEmpty());
}
