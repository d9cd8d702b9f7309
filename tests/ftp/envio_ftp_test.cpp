// Mode FTP end to end: the real program in a scratch folder, unattended,
// against a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "common/texto_ansi.h"
#include "servidor_ftp.h"
#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

const QString kCnpj = QStringLiteral("12345678000190");
// No leading slash here: the path is relative to the root that ServidorFtp serves, as its ler and
// gravar take it.
const QString kPasta = QStringLiteral("www/ftpclientes/12345678000190/");
// Day, month, year and time, 19 characters with one blank in the middle. log() and the marker
// tests rely on that shape.
const QRegularExpression kCarimbo(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}$"));

// Holds CR LF, a lone LF, a lone CR and a NUL, which a text-mode transfer or a C-string copy would
// change.
QByteArray conteudoBinario() {
    static const char kInicio[] = "Rar!\x1a\x07\x00 linha\r\noutra\nfim\r";
    // The length comes from sizeof because the literal has a NUL inside; less one, it leaves out
    // the terminator.
    QByteArray dados(kInicio, sizeof kInicio - 1);
    for (int i = 0; i < 200000; ++i) {
        // 31 is odd, so each run of 256 values of i yields every byte value once.
        dados.append(static_cast<char>((i * 31) % 256));
    }
    return dados;
}

// What a checksum file must hold: 32 upper-case hexadecimal digits and CR LF, 34 bytes in all.
QByteArray md5Linha(const QByteArray& dados) {
    return QCryptographicHash::hash(dados, QCryptographicHash::Md5).toHex().toUpper() + "\r\n";
}

// Each test gets its own scratch folder, where the program leaves RET.TXT, logFtp.txt and
// ftp.lock. rodar starts the program there, ambiente points it at a test server, and retorno, log
// and janela read back what it left behind or printed.
class EnvioFtpTest : public ::testing::Test {
  protected:
    // Settings pointing at servidor; the dates and times of the log in the
    // Brazilian format.
    QProcessEnvironment ambiente(const ServidorFtp& servidor) const {
        // Starts from the test's own environment so the program keeps what it needs to start, and
        // then overrides the settings that matter.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
        ambiente.insert(QStringLiteral("RELATORIOS_FTP_HOST"), QStringLiteral("127.0.0.1"));
        // The port is asked of the running server, so the server must be created before the
        // environment.
        ambiente.insert(QStringLiteral("RELATORIOS_FTP_PORT"), QString::number(servidor.porta()));
        ambiente.insert(QStringLiteral("RELATORIOS_FTP_USER"),
                        QLatin1String(ServidorFtp::kUsuario));
        ambiente.insert(QStringLiteral("RELATORIOS_FTP_PASSWORD"),
                        QLatin1String(ServidorFtp::kSenha));
        return ambiente;
    }

    // esperarLinha is for runs that do not end by themselves: with it, the helper ends the program
    // after that line, which the tests see in encerradoPeloTeste.
    ResultadoPrograma rodar(const QStringList& argumentos, const QProcessEnvironment& ambiente,
                            const QString& esperarLinha = QString()) {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        // The first argument selects the mode; the caller's list follows as file, type, client
        // number, label and, when given, password.
        opcoes.argumentos = QStringList{QStringLiteral("FTP")} + argumentos;
        opcoes.ambiente = ambiente;
        opcoes.esperarLinha = esperarLinha;
        return executarPrograma(opcoes);
    }

    // RET.TXT as text. Tests that care about the exact bytes read the file directly instead.
    QString retorno() const { return decodificarAnsi(pasta_.ler(QStringLiteral("RET.TXT"))); }

    // The log's lines with their time stamps checked and removed.
    QStringList log() const {
        QStringList linhas =
            decodificarAnsi(pasta_.ler(QStringLiteral("logFtp.txt"))).split(QStringLiteral("\r\n"));
        // Splitting after a final CR LF leaves one empty piece. It is removed here, so a log
        // without its last line break would fail.
        EXPECT_EQ(linhas.takeLast(), QString());  // the last line ends in CR LF too
        for (QString& linha : linhas) {
            // An empty line opens each run in the log and carries no time stamp.
            if (linha.isEmpty()) {
                continue;
            }
            // Finds the second blank, since the stamp has one of its own. In "01/02/2026 10:00:00
            // Gerando md5" it is at 19: left(19) is the stamp and mid(20) the message.
            const qsizetype corte = linha.indexOf(u' ', linha.indexOf(u' ') + 1);
            EXPECT_TRUE(kCarimbo.match(linha.left(corte)).hasMatch()) << linha.toStdString();
            linha = linha.mid(corte + 1);
            // The closing line holds a second stamp after "Fim: ", which is five characters. It is
            // checked and then replaced by a fixed mark so whole logs can be compared.
            if (linha.startsWith(QLatin1String("Fim: "))) {
                EXPECT_TRUE(kCarimbo.match(linha.mid(5)).hasMatch()) << linha.toStdString();
                linha = QStringLiteral("Fim: *");
            }
        }
        return linhas;
    }

    // The program can print several window lines. The last one shows the final state, and an empty
    // string means none was printed.
    static QString janela(const ResultadoPrograma& resultado) {
        const QStringList janelas = resultado.linhas(QStringLiteral("WINDOW: "));
        return janelas.isEmpty() ? QString() : janelas.last();
    }

    PastaTemporaria pasta_;
};

TEST_F(EnvioFtpTest, PlainUploadSendsTheFileAndItsChecksumByteForByte) {
    ServidorFtp servidor;
    const QByteArray dados = conteudoBinario();
    pasta_.gravar(QStringLiteral("envio/dados.rar"), dados);

    const ResultadoPrograma resultado =
        rodar({QStringLiteral("envio/dados.rar"), QStringLiteral("FILE"), kCnpj,
               QStringLiteral("backup")},
              ambiente(servidor));

    EXPECT_TRUE(resultado.terminou);
    EXPECT_EQ(resultado.codigoSaida, 0) << resultado.saidaErro.toStdString();
    // Compared as bytes, so any line-end conversion on the way would show.
    EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("dados.rar")), dados);
    EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("dados.md5")), md5Linha(dados));
    // The checksum file of a plain upload is removed locally after the run; the rotation below
    // leaves its own.
    EXPECT_FALSE(pasta_.existe(QStringLiteral("dados.md5")));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), "OK\r\n");
    // Nine entries, from the blank line to the closing one. The second run in this test therefore
    // starts at index 9.
    EXPECT_EQ(log(), QStringList({"", "Incio: ------", "Gerando md5", "Conectando a 127.0.0.1",
                                  "Conectado", "Tentando criar diretorio", "Enviando o arquivo.",
                                  "Enviado com sucesso", "Fim: *"}));
    EXPECT_TRUE(janela(resultado).startsWith(QStringLiteral("frmFtp 301x140 ")));
    EXPECT_TRUE(
        janela(resultado).endsWith(QStringLiteral("Pronto! | Arquivo enviado com sucesso.")));
    // The file and its checksum go over a single login.
    EXPECT_EQ(servidor.logins(), 1);

    // Again into the folder that now exists; the log goes on.
    pasta_.gravar(QStringLiteral("envio/dados.rar"), "segunda");
    // The server now has the folder and both files, so this run must get past the refused MKD and
    // overwrite.
    EXPECT_EQ(rodar({QStringLiteral("envio/dados.rar"), QStringLiteral("FILE"), kCnpj,
                     QStringLiteral("backup")},
                    ambiente(servidor))
                  .codigoSaida,
              0);
    EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("dados.rar")), "segunda");
    // The first run filled indexes 0 to 8; these eight entries belong to the second and include
    // the line about the existing folder.
    EXPECT_EQ(
        log().mid(9, 8),
        QStringList({"", "Incio: ------", "Gerando md5", "Conectando a 127.0.0.1", "Conectado",
                     "Tentando criar diretorio", "Diretorio existente.", "Enviando o arquivo."}));
}

// Covers the rotation twice: on an empty server, and on one that holds a current pair and a full
// set of leftovers.
TEST_F(EnvioFtpTest, RotationReplacesTheArchiveAndKeepsThePreviousPair) {
    for (const bool parAnterior : {false, true}) {
        SCOPED_TRACE(parAnterior ? "with an earlier pair" : "first rotation");
        // A new server for each round, so the first round's files cannot pass for an earlier pair.
        ServidorFtp servidor;
        if (parAnterior) {
            servidor.gravar(kPasta + QStringLiteral("matriz.rar"), "arquivo anterior");
            servidor.gravar(kPasta + QStringLiteral("matriz.txt"), "md5 anterior");
            // Twenty leftovers: matriz.000 to matriz.009 and a .txt for each.
            for (int d = 0; d <= 9; ++d) {
                servidor.gravar(kPasta + QStringLiteral("matriz.00%1").arg(d), "sobra");
                servidor.gravar(kPasta + QStringLiteral("matriz.00%1.txt").arg(d), "sobra");
            }
        }
        const QByteArray dados = conteudoBinario();
        pasta_.gravar(QStringLiteral("base.rar"), dados);

        // The lower-case "file" is not the plain mode. The comparison is case-sensitive, so it is
        // taken as the temporary name of a rotation, and the checks below look for "file" and
        // "file.txt".
        const ResultadoPrograma resultado =
            rodar({QStringLiteral("base.rar"), QStringLiteral("file"), kCnpj, QStringLiteral("r")},
                  ambiente(servidor));

        EXPECT_EQ(resultado.codigoSaida, 0) << resultado.saidaErro.toStdString();
        EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), "OK\r\n");
        EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("matriz.rar")), dados);
        EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("matriz.txt")), md5Linha(dados));
        EXPECT_EQ(pasta_.ler(QStringLiteral("matriz.txt")), md5Linha(dados));  // stays
        // The temporary names must be gone, since the last renames turn them into the current
        // pair.
        EXPECT_FALSE(servidor.existe(kPasta + QStringLiteral("file")));
        EXPECT_FALSE(servidor.existe(kPasta + QStringLiteral("file.txt")));
        // The .old name appears only when there was an archive to set aside. In the first round
        // that rename has nothing to move and the run still succeeds.
        EXPECT_EQ(servidor.existe(kPasta + QStringLiteral("matriz.old")), parAnterior);
        if (parAnterior) {
            EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("matriz.old")), "arquivo anterior");
            EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("matriz.txt.old")), "md5 anterior");
        }
        // Holds in both rounds; in the first these names never existed, so the job's deletes fail
        // without stopping it.
        for (int d = 0; d <= 9; ++d) {
            EXPECT_FALSE(servidor.existe(kPasta + QStringLiteral("matriz.00%1").arg(d)));
            EXPECT_FALSE(servidor.existe(kPasta + QStringLiteral("matriz.00%1.txt").arg(d)));
        }
        QStringList esperado{
            "",          "Incio: ------",           "Gerando md5", "Conectando a 127.0.0.1",
            "Conectado", "Tentando criar diretorio"};
        // The only line that differs between the rounds: the folder exists when the earlier pair
        // was seeded.
        if (parAnterior) {
            esperado << "Diretorio existente.";
        }
        esperado << "Enviando o arquivo Temporario."
                 << "Enviando o arquivo TXT Temporario."
                 << "Renomeando o arquivo Original para OLD."
                 << "Enviando o arquivo TXT original Temporario."
                 << "Renomeando o arquivo Temporario para Original."
                 << "Enviando o arquivo TXT Temporario para original."
                 << "Enviado com sucesso"
                 << "Fim: *";
        EXPECT_EQ(log(), esperado);
        EXPECT_EQ(servidor.logins(), 1);  // one connection, failed commands included
        // The scratch folder is shared by the rounds. Emptying the log lets the next comparison
        // start at its first entry, and an empty RET.TXT does not block a run.
        pasta_.gravar(QStringLiteral("logFtp.txt"), QByteArray());
        pasta_.gravar(QStringLiteral("RET.TXT"), QByteArray());
    }
}

// "AGUARDE" blocks only while the run that wrote it holds the lock file; a
// marker without a live lock was left by a run that died.
TEST_F(EnvioFtpTest, WaitingMarkerDecidesWhetherTheJobRuns) {
    // How ftp.lock stands before the run: absent, held by a running process, or left with the
    // number of a process that is gone.
    enum class Trava { nenhuma, viva, morta };
    // The rows vary marker and lock independently. "OK" with a live lock does not run while
    // "AGUARDE" without one does, so the lock decides and the text alone does not.
    const struct {
        const char* retornoAntes;  // nullptr: no RET.TXT
        Trava trava;
        bool roda;
    } casos[] = {
        {nullptr, Trava::nenhuma, true},
        {"OK\r\n", Trava::nenhuma, true},
        {"", Trava::nenhuma, true},
        {"aguarde minusculo\r\n", Trava::nenhuma, true},
        {"AGUARDE backup 01/02/2026 10:00:00\r\n", Trava::viva, false},
        {"AGUARDE", Trava::viva, false},
        {"OK\r\n", Trava::viva, false},
        {"AGUARDE backup 01/02/2026 10:00:00\r\n", Trava::nenhuma, true},
        {"AGUARDE backup 01/02/2026 10:00:00\r\n", Trava::morta, true},
    };
    // One server serves all rows, so each row compares logins with the count taken just before its
    // run.
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    const QString caminhoTrava = pasta_.caminho(QStringLiteral("ftp.lock"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.retornoAntes == nullptr ? "sem RET.TXT" : caso.retornoAntes) +
                     " trava " + std::to_string(static_cast<int>(caso.trava)));
        // Each row starts without the previous row's result and log. The blocked rows also check
        // that no log was created.
        QFile::remove(pasta_.caminho(QStringLiteral("RET.TXT")));
        QFile::remove(pasta_.caminho(QStringLiteral("logFtp.txt")));
        if (caso.retornoAntes != nullptr) {
            pasta_.gravar(QStringLiteral("RET.TXT"), caso.retornoAntes);
        }
        // A live lock is held by this test process; a dead one names a
        // process that does not exist.
        QLockFile trava(caminhoTrava);
        // With 0 the age of the file is never a reason to call the lock stale, leaving the process
        // number to decide.
        trava.setStaleLockTime(0);
        if (caso.trava == Trava::viva) {
            // trava lives until the end of the iteration, so the lock is held during the whole run
            // and released before the next row.
            ASSERT_TRUE(trava.tryLock(0));
        } else if (caso.trava == Trava::morta) {
            // A lock file as a run writes it, naming a process that is gone.
            ASSERT_TRUE(trava.tryLock(0));
            // Read while the lock is held, because unlock deletes the file.
            QByteArray conteudo = pasta_.ler(QStringLiteral("ftp.lock"));
            trava.unlock();
            // The first line of a QLockFile is the process number. Replacing that line alone keeps
            // the rest of the file as Qt wrote it.
            conteudo = "2147483646" + conteudo.mid(conteudo.indexOf('\n'));
            pasta_.gravar(QStringLiteral("ftp.lock"), conteudo);
        }
        const int loginsAntes = servidor.logins();

        const ResultadoPrograma resultado =
            rodar({QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("b")},
                  ambiente(servidor));

        EXPECT_TRUE(resultado.terminou);
        if (caso.roda) {
            EXPECT_EQ(resultado.codigoSaida, 0);
            EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), "OK\r\n");
            // Exactly one more login shows that the job really ran and did not just rewrite
            // RET.TXT.
            EXPECT_EQ(servidor.logins(), loginsAntes + 1);
            // A finished run gives the lock back, also when it took over a dead one.
            EXPECT_FALSE(pasta_.existe(QStringLiteral("ftp.lock")));
        } else {
            // A blocked run exits with 1 and leaves everything as it was: the same bytes in
            // RET.TXT, no log and no login.
            EXPECT_EQ(resultado.codigoSaida, 1);
            EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), QByteArray(caso.retornoAntes));
            EXPECT_FALSE(pasta_.existe(QStringLiteral("logFtp.txt")));
            EXPECT_EQ(servidor.logins(), loginsAntes);
        }
    }
}

// A stale marker is replaced by this run's own (the run then stops on a bad
// setting, so its marker stays to be read).
TEST_F(EnvioFtpTest, StaleMarkerIsReplacedByTheRunsOwn) {
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    pasta_.gravar(QStringLiteral("RET.TXT"), "AGUARDE antigo 01/02/2026 10:00:00\r\n");
    QProcessEnvironment env = ambiente(servidor);
    // 0 is not accepted for this setting. The run fails after writing its marker and before it
    // could replace it with a result.
    env.insert(QStringLiteral("RELATORIOS_FTP_STALL_TIMEOUT"), QStringLiteral("0"));

    // The window stays open after the message, so the run is ended once its line is printed.
    const ResultadoPrograma resultado =
        rodar({QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("novo")},
              env, QStringLiteral("WINDOW: "));

    EXPECT_TRUE(resultado.encerradoPeloTeste) << resultado.saidaErro.toStdString();
    // value(0) gives an empty string when no message was printed, so the check fails instead of
    // reading out of range.
    EXPECT_TRUE(resultado.linhas(QStringLiteral("MSG: "))
                    .value(0)
                    .contains(QStringLiteral("FTP_STALL_TIMEOUT")));
    // The label "novo" shows whose marker it is; the one written beforehand said "antigo".
    EXPECT_TRUE(retorno().startsWith(QStringLiteral("AGUARDE novo "))) << retorno().toStdString();
}

// A server that takes the connection and never answers, and one that stops
// reading in the middle of a store, end the run with the failure lines
// instead of holding it (and every later run) for ever.
TEST_F(EnvioFtpTest, SilentOrStalledServersEndTheRun) {
    // 32 MiB is meant to be more than socket buffers take in, so a server that stops reading
    // really leaves the sender waiting.
    pasta_.gravar(QStringLiteral("dados.rar"), QByteArray(32 * 1024 * 1024, 'x'));
    const QStringList argumentos{QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj,
                                 QStringLiteral("b")};
    {
        SCOPED_TRACE("greeting never comes");
        // Accepts the connection without a greeting. The normal server next to it only supplies
        // the environment, whose port is then replaced.
        ServidorMudo mudo;
        ServidorFtp servidor;
        QProcessEnvironment env = ambiente(servidor);
        env.insert(QStringLiteral("RELATORIOS_FTP_PORT"), QString::number(mudo.porta()));
        // Host and fallback are the same address, so the silent server is tried twice and the log
        // shows two attempts.
        env.insert(QStringLiteral("RELATORIOS_FTP_FALLBACK_ADDRESS"), QStringLiteral("127.0.0.1"));
        // One second per attempt keeps the test short.
        env.insert(QStringLiteral("RELATORIOS_FTP_CONNECT_TIMEOUT"), QStringLiteral("1"));
        const ResultadoPrograma resultado = rodar(argumentos, env);
        EXPECT_TRUE(resultado.terminou);
        EXPECT_EQ(resultado.codigoSaida, 1);
        // The first line of RET.TXT without "ERRO: ", which is six characters. The log must repeat
        // the same message.
        const QString mensagem = retorno().section(QStringLiteral("\r\n"), 0, 0).mid(6);
        EXPECT_TRUE(retorno().startsWith(QStringLiteral("ERRO: ")));
        // Skips the blank line, the opening line and the checksum line.
        EXPECT_EQ(
            log().mid(3),
            QStringList({"Conectando a 127.0.0.1", "Falha ao conectar em 127.0.0.1",
                         "Conectando a 127.0.0.1", "Erro ao conectar: " + mensagem, "Fim: *"}));
        // The lock is released after a failure too; a lock left held would keep later runs from
        // starting.
        EXPECT_FALSE(pasta_.existe(QStringLiteral("ftp.lock")));
    }
    QFile::remove(pasta_.caminho(QStringLiteral("logFtp.txt")));
    {
        SCOPED_TRACE("upload stalls");
        // The second flag makes the server stop reading during a store; the first, used in a later
        // test, makes it read-only.
        ServidorFtp servidor(false, true);
        QProcessEnvironment env = ambiente(servidor);
        env.insert(QStringLiteral("RELATORIOS_FTP_STALL_TIMEOUT"), QStringLiteral("1"));
        const ResultadoPrograma resultado = rodar(argumentos, env);
        EXPECT_TRUE(resultado.terminou);
        EXPECT_EQ(resultado.codigoSaida, 1);
        const QString mensagem = retorno().section(QStringLiteral("\r\n"), 0, 0).mid(6);
        EXPECT_TRUE(retorno().startsWith(QStringLiteral("ERRO: ")));
        // Counted from the end, as only the failing store and the closing lines matter here.
        EXPECT_EQ(log().mid(log().size() - 3),
                  QStringList(
                      {"Enviando o arquivo.", "Erro ao enviar o arquivo: " + mensagem, "Fim: *"}));
        EXPECT_TRUE(janela(resultado).endsWith(QStringLiteral("Erro! | Erro ao enviar o arquivo")));
    }
}

// Refused before connecting: the result line, the last log line, nothing sent.
TEST_F(EnvioFtpTest, RefusedBeforeConnecting) {
    // The checks have an order: with a missing file and a blank number together, the file is
    // reported. A number made of blanks or tabs counts as empty. The values of 100000 characters
    // are far past the limit of 255 and still fit in one command-line argument on Linux.
    const struct {
        QStringList argumentos;
        QString retorno;
        QString log;
    } casos[] = {
        {{"nao.rar", "FILE", kCnpj, "b"},
         "ERRO: O ARQUIVO INDICADO (nao.rar) NÃO EXISTE!",
         "erro: Arquivo nao existe -> nao.rar"},
        {{"nao.rar", "FILE", "  ", "b"},
         "ERRO: O ARQUIVO INDICADO (nao.rar) NÃO EXISTE!",
         "erro: Arquivo nao existe -> nao.rar"},
        {{"dados.rar", "FILE", " \t ", "b"},
         "ERRO: O PARAMETRO DE CNPJ ESTA VAZIO",
         "erro: Cnpj vazio"},
        {{"dados.rar", "FILE", "../../etc", "b"},
         "ERRO: O PARAMETRO DE CNPJ CONTEM CARACTERES OU TRECHOS NAO PERMITIDOS (CR, LF, NUL OU "
         "'..')",
         "erro: Cnpj com caracteres nao permitidos"},
        {{"dados.rar", "FILE", "123\r\nDELE /www/x", "b"},
         "ERRO: O PARAMETRO DE CNPJ CONTEM CARACTERES OU TRECHOS NAO PERMITIDOS (CR, LF, NUL OU "
         "'..')",
         "erro: Cnpj com caracteres nao permitidos"},
        {{"dados.rar", "../../matriz", kCnpj, "b"},
         "ERRO: O NOME TEMPORARIO CONTEM CARACTERES OU TRECHOS NAO PERMITIDOS (CR, LF, NUL OU "
         "'..')",
         "erro: Nome temporario com caracteres nao permitidos"},
        {{"dados.rar", "FILE", kCnpj, "b", "x\r\nSITE EXEC"},
         "ERRO: A SENHA CONTEM CARACTERES NAO PERMITIDOS (CR, LF OU NUL)",
         "erro: Senha com caracteres nao permitidos"},
        {{"dados.rar", "FILE", QString(100000, u'1'), "b"},
         "ERRO: O PARAMETRO DE CNPJ E LONGO DEMAIS (MAIS DE 255 CARACTERES)",
         "erro: Cnpj longo demais"},
        {{"dados.rar", QString(100000, u't'), kCnpj, "b"},
         "ERRO: O NOME TEMPORARIO E LONGO DEMAIS (MAIS DE 255 CARACTERES)",
         "erro: Nome temporario longo demais"},
    };
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.retorno.toStdString());
        QFile::remove(pasta_.caminho(QStringLiteral("RET.TXT")));
        const ResultadoPrograma resultado = rodar(caso.argumentos, ambiente(servidor));
        EXPECT_TRUE(resultado.terminou);
        EXPECT_EQ(resultado.codigoSaida, 1);
        // Compared in the ANSI encoding the program writes, since some messages hold accented
        // letters.
        EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), codificarAnsi(caso.retorno) + "\r\n");
        // The reason is the last entry: a refused run writes no closing "Fim" line.
        EXPECT_EQ(log().last(), caso.log);
        // The refusal comes before the checksum, so the file is not read for nothing.
        EXPECT_FALSE(log().contains(QStringLiteral("Gerando md5")));
    }
    // Checked once after all the rows, so a single login in any of them would show.
    EXPECT_EQ(servidor.logins(), 0);
    EXPECT_FALSE(servidor.existe(QStringLiteral("www/ftpclientes/") + kCnpj));
}

TEST_F(EnvioFtpTest, FallbackAddressAfterAnUnreachableHost) {
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    QProcessEnvironment env = ambiente(servidor);
    // Names under .invalid are reserved and never resolve, so the first attempt fails without
    // depending on the network.
    env.insert(QStringLiteral("RELATORIOS_FTP_HOST"), QStringLiteral("nao-existe.invalid"));
    env.insert(QStringLiteral("RELATORIOS_FTP_FALLBACK_ADDRESS"), QStringLiteral("127.0.0.1"));

    const ResultadoPrograma resultado = rodar(
        {QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("b")}, env);

    EXPECT_EQ(resultado.codigoSaida, 0) << resultado.saidaErro.toStdString();
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), "OK\r\n");
    EXPECT_EQ(servidor.ler(kPasta + QStringLiteral("dados.rar")), "conteudo");
    // Four entries after the checksum line: the failed attempt, its failure, the second attempt
    // and its success.
    EXPECT_EQ(log().mid(3, 4), QStringList({"Conectando a nao-existe.invalid",
                                            "Falha ao conectar em nao-existe.invalid",
                                            "Conectando a 127.0.0.1", "Conectado"}));
}

TEST_F(EnvioFtpTest, ConnectionAndTransferFailuresReportTheServersError) {
    // The flag makes an account that can log in but cannot write, used in the second half of the
    // test.
    ServidorFtp somenteLeitura(true);
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    const QStringList argumentos{QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj,
                                 QStringLiteral("b")};

    // Neither address answers.
    QProcessEnvironment env = ambiente(somenteLeitura);
    env.insert(QStringLiteral("RELATORIOS_FTP_HOST"), QStringLiteral("nao-existe.invalid"));
    env.insert(QStringLiteral("RELATORIOS_FTP_FALLBACK_ADDRESS"), QStringLiteral("127.0.0.1"));
    // The port applies to both addresses: the first fails on its name and the second on a port
    // where nothing listens.
    env.insert(QStringLiteral("RELATORIOS_FTP_PORT"), QString::number(portaFechada()));
    ResultadoPrograma resultado = rodar(argumentos, env);
    EXPECT_EQ(resultado.codigoSaida, 1);
    QString mensagem = retorno().section(QStringLiteral("\r\n"), 0, 0).mid(6);
    EXPECT_TRUE(retorno().startsWith(QStringLiteral("ERRO: ")));
    // The text depends on the system and the library, so it is only required to exist and to match
    // the log.
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_EQ(log().mid(log().size() - 3),
              QStringList({"Conectando a 127.0.0.1", "Erro ao conectar: " + mensagem, "Fim: *"}));
    EXPECT_TRUE(janela(resultado).endsWith(QStringLiteral("Erro! | Erro ao enviar o arquivo")));

    // Logged in, but the account may not write.
    QFile::remove(pasta_.caminho(QStringLiteral("logFtp.txt")));
    // Back to the normal settings, so the login succeeds and the failure moves to the store.
    resultado = rodar(argumentos, ambiente(somenteLeitura));
    EXPECT_EQ(resultado.codigoSaida, 1);
    mensagem = retorno().section(QStringLiteral("\r\n"), 0, 0).mid(6);
    EXPECT_TRUE(retorno().startsWith(QStringLiteral("ERRO: ")));
    // Starts after the five entries up to "Conectado". The refused MKD does not end the run; the
    // refused store does.
    EXPECT_EQ(log().mid(5), QStringList({"Tentando criar diretorio", "Diretorio existente.",
                                         "Enviando o arquivo.",
                                         "Erro ao enviar o arquivo: " + mensagem, "Fim: *"}));
    EXPECT_TRUE(janela(resultado).endsWith(QStringLiteral("Erro! | Erro ao enviar o arquivo")));
    // Nothing may be left under the final name after the failed store.
    EXPECT_FALSE(somenteLeitura.existe(kPasta + QStringLiteral("dados.rar")));
}

TEST_F(EnvioFtpTest, PasswordArgumentOverridesTheSettingUnlessBlank) {
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    QProcessEnvironment senhaErrada = ambiente(servidor);
    // The password in the settings is wrong here, so only one given as an argument can make the
    // login work.
    senhaErrada.insert(QStringLiteral("RELATORIOS_FTP_PASSWORD"), QStringLiteral("errada"));
    // A good argument beats a wrong setting, and blanks fall back to the setting. A good password
    // with a blank in front fails, because an argument is not trimmed.
    const struct {
        QProcessEnvironment ambiente;
        QString senha;
        QByteArray retorno;
    } casos[] = {
        {senhaErrada, QLatin1String(ServidorFtp::kSenha), "OK\r\n"},
        {ambiente(servidor), QStringLiteral("   "), "OK\r\n"},
        {ambiente(servidor), QStringLiteral(" ") + QLatin1String(ServidorFtp::kSenha), "ERRO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.senha.toStdString());
        // Without this, the "OK" of an earlier row could satisfy the next one.
        QFile::remove(pasta_.caminho(QStringLiteral("RET.TXT")));
        rodar({QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("b"),
               caso.senha},
              caso.ambiente);
        EXPECT_TRUE(pasta_.ler(QStringLiteral("RET.TXT")).startsWith(caso.retorno));
    }
    // The log is not cleared between the rows, so this one search covers all three runs, the
    // failed login included.
    const QString registro = decodificarAnsi(pasta_.ler(QStringLiteral("logFtp.txt")));
    EXPECT_FALSE(registro.contains(QLatin1String(ServidorFtp::kSenha)));
}

TEST_F(EnvioFtpTest, LogPastOneMebibyteStartsAnew) {
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    // One byte past 1 MiB, the smallest size that must start a new log.
    pasta_.gravar(QStringLiteral("logFtp.txt"), QByteArray(1024 * 1024 + 1, 'x'));
    rodar({QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("b")},
          ambiente(servidor));
    // The old content is gone: the first entry is the blank line of the new run. Any "x" left over
    // would also fail the stamp check in log().
    EXPECT_EQ(log().first(), QString());
    EXPECT_EQ(log().value(1), QStringLiteral("Incio: ------"));
}

// A symbolic link standing where the log goes is replaced; its target is
// left alone.
TEST_F(EnvioFtpTest, LogReplacesALinkInsteadOfAppendingThroughIt) {
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    pasta_.gravar(QStringLiteral("alvo.txt"), "intocado");
    // Without the link the rest would pass for the wrong reason, so the test stops if it cannot be
    // made.
    ASSERT_TRUE(QFile::link(pasta_.caminho(QStringLiteral("alvo.txt")),
                            pasta_.caminho(QStringLiteral("logFtp.txt"))));
    const ResultadoPrograma resultado =
        rodar({QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("b")},
              ambiente(servidor));
    EXPECT_EQ(resultado.codigoSaida, 0) << resultado.saidaErro.toStdString();
    EXPECT_EQ(pasta_.ler(QStringLiteral("alvo.txt")), "intocado");
    // The target staying as it was is not enough: the link itself must have become a regular file
    // that holds the new log.
    EXPECT_FALSE(QFileInfo(pasta_.caminho(QStringLiteral("logFtp.txt"))).isSymLink());
    EXPECT_EQ(log().value(1), QStringLiteral("Incio: ------"));
}

// An error before the connection is not the job's: a message box, the
// waiting marker stays in RET.TXT and the window stays open.
TEST_F(EnvioFtpTest, BadPortSettingLeavesTheWaitingMarkerAndTheWindowOpen) {
    ServidorFtp servidor;
    pasta_.gravar(QStringLiteral("dados.rar"), "conteudo");
    QProcessEnvironment env = ambiente(servidor);
    // Not a number, so the setting cannot be read and the job ends before it connects.
    env.insert(QStringLiteral("RELATORIOS_FTP_PORT"), QStringLiteral("vinte e um"));
    const ResultadoPrograma resultado = rodar(
        {QStringLiteral("dados.rar"), QStringLiteral("FILE"), kCnpj, QStringLiteral("lote 7")}, env,
        QStringLiteral("WINDOW: "));
    EXPECT_TRUE(resultado.encerradoPeloTeste) << resultado.saidaErro.toStdString();
    EXPECT_TRUE(
        resultado.linhas(QStringLiteral("MSG: ")).value(0).contains(QStringLiteral("FTP_PORT")));
    const QString marcador = retorno().section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(marcador.startsWith(QStringLiteral("AGUARDE lote 7 "))) << marcador.toStdString();
    // "AGUARDE lote 7 " is 15 characters: 7 for the word, 6 for the label and 2 blanks. What
    // follows must be just the time stamp.
    EXPECT_TRUE(kCarimbo.match(marcador.mid(15)).hasMatch()) << marcador.toStdString();
    EXPECT_EQ(servidor.logins(), 0);
}

}  // namespace
