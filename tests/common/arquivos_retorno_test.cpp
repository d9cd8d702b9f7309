#include "common/arquivos_retorno.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/erros.h"
#include "common/encerramento.h"
#include "support/na_pasta_temporaria.h"

using ArquivosRetornoTest = NaPastaTemporaria;

TEST_F(ArquivosRetornoTest, GravarRetornoKeepsOnlyTheLastLineInTheCodePage) {
    gravarRetorno(QStringLiteral("primeira linha bem mais longa"));
    gravarRetorno(QString::fromUtf8("Erro: sem conexão"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), QByteArray("Erro: sem conex\xe3o\r\n"));
}

TEST_F(ArquivosRetornoTest, GravarRetornoRaisesWhenTheFileCannotBeCreated) {
    pasta_.criarPasta(QStringLiteral("RET.TXT"));
    EXPECT_THROW(gravarRetorno(QStringLiteral("OK")), ErroEntradaSaida);
}

TEST_F(ArquivosRetornoTest, ResultLinesDecideTheExitStatus) {
    reiniciarEncerramento();
    gravarRetorno(QStringLiteral("AGUARDE ENVIANDO EMAIL..."));
    EXPECT_EQ(codigoSaida(), 0);
    gravarRetorno(QStringLiteral("ERRO: falhou"));
    EXPECT_EQ(codigoSaida(), 1);
    gravarRetorno(QStringLiteral("OK: Email enviado com sucesso."));
    EXPECT_EQ(codigoSaida(), 0);
    registrarFalha();
    gravarRetorno(QStringLiteral("OK"));
    EXPECT_EQ(codigoSaida(), 1);
    reiniciarEncerramento();
}

TEST_F(ArquivosRetornoTest, GravarRetornoSmsAppendsAfterWhatWasThere) {
    pasta_.gravar(QStringLiteral("RETSMS.TXT"), "antiga\r\n");
    gravarRetornoSms(QStringLiteral("um"));
    gravarRetornoSms(QStringLiteral("dois"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RETSMS.TXT")), QByteArray("antiga\r\num\r\ndois\r\n"));
}

TEST_F(ArquivosRetornoTest, GravarMd5NamesTheFileAfterTheArchive) {
    const struct {
        const char* arquivo;
        const char* esperado;
    } casos[] = {
        {"", "matriz.txt"}, {" \t ", "matriz.txt"},         {"C:\\bkp\\dados.rar", "dados.md5"},
        {"ab", ".md5"},     {"D:backup.zip", "backup.md5"}, {"/tmp/x/../../saida.rar", "saida.md5"},
    };
    for (const auto& caso : casos) {
        gravarMd5(QStringLiteral("ABC123"), QString::fromUtf8(caso.arquivo));
        EXPECT_EQ(pasta_.ler(QString::fromUtf8(caso.esperado)), QByteArray("ABC123\r\n"))
            << caso.arquivo;
        QFile::remove(pasta_.caminho(QString::fromUtf8(caso.esperado)));
    }
    EXPECT_TRUE(QDir(pasta_.caminho()).entryList(QDir::Files).isEmpty());
}
