// The real program in a scratch folder: which window it leaves open, what
// it writes to RET.TXT and how it ends.
#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"
#include "support/programa.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <vector>

namespace {

// For runs that are expected to stay open: the wait is for a "WINDOW: " line, with a limit of
// 30000 ms. Callers then expect encerradoPeloTeste, which tells such a run from one that ended by
// itself.
ResultadoPrograma executarAteJanela(const PastaTemporaria& pasta, const QStringList& argumentos) {
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = argumentos;
    opcoes.esperarLinha = QStringLiteral("WINDOW: ");
    opcoes.limiteMs = 30000;
    return executarPrograma(opcoes);
}

}  // namespace

// No argument and an unknown word must lead to the same result. The old dados/erro.txt is planted
// so that its absence afterwards proves the program removed it.
TEST(ProgramaTest, WithoutModeWritesTheErrorAndStaysOpenEnlarged) {
    for (const QStringList& argumentos : {QStringList{}, QStringList{QStringLiteral("QUALQUER")}}) {
        PastaTemporaria pasta;
        pasta.gravar(QStringLiteral("dados/erro.txt"), "velho");
        const ResultadoPrograma r = executarAteJanela(pasta, argumentos);
        EXPECT_TRUE(r.encerradoPeloTeste) << r.saidaErro.toStdString();
        EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
                  QByteArray("Erro: Iniciado sem parametro.\r\n"));
        // Comparing the whole list also demands that exactly one window was reported. The height
        // is 190 here, against 165 for the same window in the test of known pieces.
        EXPECT_EQ(r.linhas(QStringLiteral("WINDOW: ")),
                  QStringList{QString::fromUtf8(
                      "frm_relato 221x190 lbl_aguarde=Sistema de relatórios e email.")});
        EXPECT_FALSE(pasta.existe(QStringLiteral("dados/erro.txt")));
    }
}

// The mode is passed as " disco " to show that blanks and case do not matter on the real command
// line either. A path without a drive is a normal answer, so the exit status is 0 there too.
// Outside Windows the cases need / on a fixed disk and /dev/shm in memory.
TEST(ProgramaTest, DiscoWritesTheDriveTypeAndEnds) {
    const struct {
        const char* caminho;
        const char* esperado;
    } casos[] = {
#ifdef Q_OS_WIN
        {"C", "DISCO FIXO\r\n"},
        {"?", "DRIVE NAO EXISTE\r\n"},
#else
        {"/", "DISCO FIXO\r\n"},
        {"/dev/shm", "RAM DISK\r\n"},
        {"/nao/existe", "DRIVE NAO EXISTE\r\n"},
#endif
    };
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
    // A folder with the file's name blocks the write whatever rights the user has, even for root,
    // which permission bits would not stop.
    pasta.criarPasta(QStringLiteral("RET.TXT"));
    const ResultadoPrograma r =
        executarAteJanela(pasta, {QStringLiteral("DISCO"), QStringLiteral("/")});
    EXPECT_TRUE(r.encerradoPeloTeste) << r.saidaErro.toStdString();
    const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
    // Stops here unless there is exactly one message, since the next line reads the first entry.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("RET.TXT"))) << mensagens[0].toStdString();
}

// Unlike an unknown word, a known one without a job writes no error to RET.TXT, and the label
// still shows its own name, lbl_aguarde, as text.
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

// These words match pieces of the list of modes with their own window, so the waiting window is
// not opened, yet they name no complete mode to run. The program therefore ends with status 0 and
// leaves the folder empty.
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

// Forty runs writing RET.TXT in one folder at once: every one ends on its
// own with status 0, and the file holds one whole line, never a torn or
// missing one; no temporary file is left behind.
TEST(ProgramaTest, ConcurrentRunsReplaceTheResultFileWhole) {
    PastaTemporaria pasta;
    constexpr int kExecucoes = 40;
    // QProcess can be neither copied nor moved, so the vector holds pointers. It is declared after
    // pasta and thus destroyed first: if an assertion leaves early, the processes still running
    // are killed before the folder object goes.
    std::vector<std::unique_ptr<QProcess>> processos;
    // Starts from the system's environment and adds to it, because setProcessEnvironment replaces
    // the whole set for the child.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("RELATORIOS_UNATTENDED"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (int i = 0; i < kExecucoes; ++i) {
        auto processo = std::make_unique<QProcess>();
        processo->setWorkingDirectory(pasta.caminho());
        processo->setProcessEnvironment(ambiente);
        // start() does not wait for the program to end, so the runs overlap. Even runs write 12
        // bytes ("DISCO FIXO" and the line end), odd ones 18, so a mix of two writes or a leftover
        // tail would match neither text.
        processo->start(QStringLiteral(RELATORIOS_BIN),
                        {QStringLiteral("DISCO"),
                         i % 2 == 0 ? QStringLiteral("/") : QStringLiteral("/nao/existe")});
        processos.push_back(std::move(processo));
    }
    for (int i = 0; i < kExecucoes; ++i) {
        SCOPED_TRACE(i);
        // Waiting begins only after all runs have been started; waiting inside the first loop
        // would run them one after another.
        ASSERT_TRUE(processos[i]->waitForFinished(120000));
        EXPECT_EQ(processos[i]->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(processos[i]->exitCode(), 0) << processos[i]->readAllStandardError().constData();
    }
    const QByteArray retorno = pasta.ler(QStringLiteral("RET.TXT"));
    // The order in which the runs finish is not fixed, so either text may be the last one written.
    EXPECT_TRUE(retorno == "DISCO FIXO\r\n" || retorno == "DRIVE NAO EXISTE\r\n")
        << retorno.constData();
    EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files), QStringList{QStringLiteral("RET.TXT")});
}

// A symbolic link standing where RET.TXT goes is replaced; its target is
// left alone.
TEST(ProgramaTest, ResultFileReplacesALinkInsteadOfWritingThroughIt) {
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("alvo.txt"), "intocado");
    ASSERT_TRUE(QFile::link(pasta.caminho(QStringLiteral("alvo.txt")),
                            pasta.caminho(QStringLiteral("RET.TXT"))));
    const ResultadoPrograma r =
        executarPrograma(pasta.caminho(), {QStringLiteral("DISCO"), QStringLiteral("/")});
    EXPECT_EQ(r.codigoSaida, 0);
    // Reading RET.TXT through a surviving link would show the right text as well, so the link
    // itself is checked here and the target's old content below.
    EXPECT_FALSE(QFileInfo(pasta.caminho(QStringLiteral("RET.TXT"))).isSymLink());
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")), "DISCO FIXO\r\n");
    EXPECT_EQ(pasta.ler(QStringLiteral("alvo.txt")), "intocado");
}
