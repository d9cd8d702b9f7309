// The real program in a scratch folder: which window it leaves open, what
// it writes to RET.TXT and how it ends.
#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"
#include "support/programa.h"

#include <QDir>

namespace {

ResultadoPrograma executarAteJanela(const PastaTemporaria& pasta, const QStringList& argumentos) {
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = argumentos;
    opcoes.esperarLinha = QStringLiteral("WINDOW: ");
    opcoes.limiteMs = 30000;
    return executarPrograma(opcoes);
}

}  // namespace

TEST(ProgramaTest, WithoutModeWritesTheErrorAndStaysOpenEnlarged) {
    for (const QStringList& argumentos : {QStringList{}, QStringList{QStringLiteral("QUALQUER")}}) {
        PastaTemporaria pasta;
        pasta.gravar(QStringLiteral("dados/erro.txt"), "velho");
        const ResultadoPrograma r = executarAteJanela(pasta, argumentos);
        EXPECT_TRUE(r.encerradoPeloTeste) << r.saidaErro.toStdString();
        EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
                  QByteArray("Erro: Iniciado sem parametro.\r\n"));
        EXPECT_EQ(r.linhas(QStringLiteral("WINDOW: ")),
                  QStringList{QString::fromUtf8(
                      "frm_relato 221x190 lbl_aguarde=Sistema de relatórios e email.")});
        EXPECT_FALSE(pasta.existe(QStringLiteral("dados/erro.txt")));
    }
}

TEST(ProgramaTest, DiscoWritesTheDriveTypeAndEnds) {
    const struct {
        const char* caminho;
        const char* esperado;
    } casos[] = {{"/", "DISCO FIXO\r\n"},
                 {"/dev/shm", "RAM DISK\r\n"},
                 {"/nao/existe", "DRIVE NAO EXISTE\r\n"}};
    for (const auto& caso : casos) {
        PastaTemporaria pasta;
        const ResultadoPrograma r = executarPrograma(
            pasta.caminho(), {QStringLiteral(" disco "), QString::fromUtf8(caso.caminho)});
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
        EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")), QByteArray(caso.esperado));
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
    }
}

TEST(ProgramaTest, UnwritableResultShowsTheErrorAndStaysOpen) {
    PastaTemporaria pasta;
    pasta.criarPasta(QStringLiteral("RET.TXT"));
    const ResultadoPrograma r =
        executarAteJanela(pasta, {QStringLiteral("DISCO"), QStringLiteral("/")});
    EXPECT_TRUE(r.encerradoPeloTeste) << r.saidaErro.toStdString();
    const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("RET.TXT"))) << mensagens[0].toStdString();
}

TEST(ProgramaTest, KnownPiecesWithoutJobLeaveTheWindowOpenAndWriteNothing) {
    for (const char* modo : {"PDF", "cod"}) {
        PastaTemporaria pasta;
        const ResultadoPrograma r = executarAteJanela(pasta, {QString::fromUtf8(modo)});
        EXPECT_TRUE(r.encerradoPeloTeste) << modo;
        EXPECT_EQ(r.linhas(QStringLiteral("WINDOW: ")),
                  QStringList{QStringLiteral("frm_relato 221x165 lbl_aguarde=lbl_aguarde")});
        EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));
    }
}

TEST(ProgramaTest, PiecesOfTheWindowModesEndAtOnceWithoutWindow) {
    for (const char* modo : {"FT", "REL", "O,F"}) {
        PastaTemporaria pasta;
        const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QString::fromUtf8(modo)});
        EXPECT_TRUE(r.terminou) << modo;
        EXPECT_EQ(r.codigoSaida, 0);
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
        EXPECT_TRUE(r.linhas(QStringLiteral("WINDOW: ")).isEmpty());
        EXPECT_TRUE(
            QDir(pasta.caminho()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
}

TEST(ProgramaTest, ModesNotInThisBuildSaySoAndFail) {
    for (const char* modo : {"SMS", "CNPJ", "ORCAMENTO"}) {
        PastaTemporaria pasta;
        const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QString::fromUtf8(modo)});
        EXPECT_TRUE(r.terminou) << modo;
        EXPECT_EQ(r.codigoSaida, 1) << modo;
        EXPECT_EQ(
            r.linhas(QStringLiteral("MSG: ")),
            QStringList{QString::fromUtf8("O modo %1 não está disponível nesta versão do programa.")
                            .arg(QString::fromUtf8(modo))});
        EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));
    }
}
