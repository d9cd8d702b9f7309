/*
 * Checks the small result files left in the current folder: RET.TXT, RETSMS.TXT and the checksum
 * file. RET.TXT is replaced on each write while RETSMS.TXT grows, and both get cleaned single
 * lines in the code page. Writing a result line also sets the exit status, which is state shared
 * by the whole process and must be reset around a test that reads it. The tests use the fixture's
 * scratch folder, since the writers are given no folder.
 */
#include "common/arquivos_retorno.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/erros.h"
#include "common/encerramento.h"
#include "support/na_pasta_temporaria.h"

using ArquivosRetornoTest = NaPastaTemporaria;

// The second line is shorter than the first on purpose: without truncation, the tail of the longer
// one would remain in the file.
TEST_F(ArquivosRetornoTest, GravarRetornoKeepsOnlyTheLastLineInTheCodePage) {
    gravarRetorno(QStringLiteral("primeira linha bem mais longa"));
    gravarRetorno(QString::fromUtf8("Erro: sem conexão"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), QByteArray("Erro: sem conex\xe3o\r\n"));
}

// A caller reads one line and stops at NUL or Ctrl-Z: a server's text of
// several lines, control characters and characters the code page lacks
// reach RET.TXT and RETSMS.TXT as one line of printable text.
TEST_F(ArquivosRetornoTest, EveryResultLineIsOneLineOfPrintableText) {
    // A line break inside the text becomes one space, and CR LF counts as one break: x\r\n550
    // gives x 550. Breaks at either end vanish. Control and invisible characters also turn into a
    // space, and each character outside the code page becomes one question mark, even one outside
    // the basic plane.
    const struct {
        const char* texto;
        QByteArray linha;
    } casos[] = {
        {"ERRO: MailData erro.Status\r\n\r\n", "ERRO: MailData erro.Status"},
        {"ERRO: x\r\n550-5.1.1 um\r\n550 5.1.1 dois\r\n", "ERRO: x 550-5.1.1 um 550 5.1.1 dois"},
        {"\r\nERRO: antes", "ERRO: antes"},
        {"a\rb\nc\vd\fe\u0085f\u2028g\u2029h", "a b c d e f g h"},
        {"nul:\x01:\x1a:\x7f:\u009b:\u200b:\t:\U000E0001:", "nul: : : : : : : :"},
        {"Erro: sem conex\u00e3o \u4e2d\U0001F600", "Erro: sem conex\xe3o ??"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        gravarRetorno(QString::fromUtf8(caso.texto));
        EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), caso.linha + "\r\n");
    }
    // NUL is joined on as a QChar because the table's C strings would end at it.
    gravarRetorno(QStringLiteral("nul") + QChar(0) + QStringLiteral("fim"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), QByteArray("nul fim\r\n"));
    // The blank before the line break and the break itself merge into a single space.
    gravarRetornoSms(QStringLiteral("MSG1=Erro: \r\n+CMS ERROR: 500\r\n"));
    gravarRetornoSms(QStringLiteral("MSG2=OK"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RETSMS.TXT")),
              QByteArray("MSG1=Erro: +CMS ERROR: 500\r\nMSG2=OK\r\n"));
}

TEST_F(ArquivosRetornoTest, GravarRetornoRaisesWhenTheFileCannotBeCreated) {
    // A folder with the file's name makes opening it for writing fail on any platform.
    pasta_.criarPasta(QStringLiteral("RET.TXT"));
    EXPECT_THROW(gravarRetorno(QStringLiteral("OK")), ErroEntradaSaida);
}

// An ERRO line sets status 1 and a later OK line brings it back to 0. A failure recorded through
// registrarFalha is different: the OK after it leaves the status at 1 until reiniciarEncerramento.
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
    // Clears the recorded failure so that later tests in the same process start from 0.
    reiniciarEncerramento();
}

TEST_F(ArquivosRetornoTest, GravarRetornoSmsAppendsAfterWhatWasThere) {
    pasta_.gravar(QStringLiteral("RETSMS.TXT"), "antiga\r\n");
    gravarRetornoSms(QStringLiteral("um"));
    gravarRetornoSms(QStringLiteral("dois"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RETSMS.TXT")), QByteArray("antiga\r\num\r\ndois\r\n"));
}

// A blank archive name selects matriz.txt. Otherwise the folder or drive prefix goes, with either
// slash or a colon ending it, and the last four characters give way to .md5: dados.rar becomes
// dados.md5, and ab, being shorter than four, leaves just .md5.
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
        // Removing the file keeps one case from satisfying the next, as matriz.txt is expected
        // twice. It also lets the final check show that no other file was left in the folder.
        QFile::remove(pasta_.caminho(QString::fromUtf8(caso.esperado)));
    }
    EXPECT_TRUE(QDir(pasta_.caminho()).entryList(QDir::Files).isEmpty());
}
