/*
 * Checks the pure functions that prepare an FTP upload, with no server and no files involved. One
 * group derives remote names from the local path and the client's number; the other decides
 * whether a set of arguments may be used and which password applies. A refusal comes back as an
 * optional holding the result line and the log line, and an empty optional means the arguments are
 * accepted.
 */
#include "ftp/argumentos_ftp.h"

#include <gtest/gtest.h>

#include "common/arquivos_retorno.h"
#include "ftp/caminhos_ftp.h"

namespace {

// The name is cut by length and not at the dot: "a.zip7" less four characters is "a.", and adding
// ".md5" gives "a..md5". Slash, backslash and a drive's colon all end the folder part.
TEST(CaminhosFtpTest, ChecksumNameLosesFourCharactersAndTheFolder) {
    const struct {
        const char* arquivo;
        const char* md5;
    } casos[] = {
        {"C:\\bkp\\dados.rar", "dados.md5"},
        {"C:\\x\\a.zip7", "a..md5"},  // exactly four characters go, whatever they are
        {"/tmp/envio/backup.rar", "backup.md5"},
        {"C:dados.rar", "dados.md5"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(nomeArquivoMd5(QString::fromUtf8(caso.arquivo)), QLatin1String(caso.md5))
            << caso.arquivo;
    }
    // The client's number goes into the path untrimmed, blanks included.
    EXPECT_EQ(pastaCliente(QStringLiteral(" 123 ")), QStringLiteral("/www/ftpclientes/ 123 "));
}

// Builds the aggregate in its field order, which starts with the file, while the parameters here
// start with tipo. The label is fixed because these cases do not vary it.
ArgumentosFtp argumentos(const QString& tipo, const QString& cnpj, const QString& arquivo,
                         const QString& senha = QString()) {
    return {arquivo, tipo, cnpj, QStringLiteral("rotulo"), senha};
}

// Line breaks would end an FTP command early and ".." would leave the client's folder, so both are
// refused in names. The last row shows that ".." is accepted in a password, which is not part of a
// path.
TEST(ArgumentosFtpTest, RefusesNamesThatWouldChangeCommandsOrPaths) {
    const QString bom = QStringLiteral("/tmp/dados.rar");
    const struct {
        ArgumentosFtp argumentos;
        const char* inicioRetorno;  // nullptr: accepted
    } casos[] = {
        {argumentos("FILE", "12345678000190", bom), nullptr},
        {argumentos("tmp.123", "12.345.678/0001-90", bom), nullptr},
        {argumentos("FILE", "123\r\nDELE x", bom), "ERRO: O PARAMETRO DE CNPJ"},
        {argumentos("FILE", "123\n", bom), "ERRO: O PARAMETRO DE CNPJ"},
        {argumentos("FILE", "../outro", bom), "ERRO: O PARAMETRO DE CNPJ"},
        {argumentos("FILE", "123/..", bom), "ERRO: O PARAMETRO DE CNPJ"},
        {argumentos("FILE", "a\\..\\b", bom), "ERRO: O PARAMETRO DE CNPJ"},
        {argumentos("FILE", QStringLiteral("12") + QChar(u'\0'), bom), "ERRO: O PARAMETRO DE CNPJ"},
        {argumentos("x/../../y", "123", bom), "ERRO: O NOME TEMPORARIO"},
        {argumentos("..", "123", bom), "ERRO: O NOME TEMPORARIO"},
        {argumentos("t\rRNTO x", "123", bom), "ERRO: O NOME TEMPORARIO"},
        {argumentos("FILE", "123", QStringLiteral("/tmp/a\r\nb.rar")), "ERRO: O NOME DO ARQUIVO"},
        {argumentos("FILE", "123", bom, QStringLiteral("se\r\nnha")), "ERRO: A SENHA"},
        {argumentos("FILE", "123", bom, QStringLiteral(" .. ")), nullptr},
    };
    for (const auto& caso : casos) {
        const auto recusa = recusarArgumentosFtp(caso.argumentos);
        // Identifies the row in a failure message; the password is not part of it.
        const std::string contexto =
            (caso.argumentos.tipo + u'|' + caso.argumentos.cnpj + u'|' + caso.argumentos.arquivo)
                .toStdString();
        if (caso.inicioRetorno == nullptr) {
            EXPECT_FALSE(recusa.has_value()) << contexto;
            continue;
        }
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(recusa.has_value()) << contexto;
        EXPECT_TRUE(recusa->retorno.startsWith(QLatin1String(caso.inicioRetorno)))
            << recusa->retorno.toStdString();
        EXPECT_TRUE(recusa->log.startsWith(QLatin1String("erro: "))) << contexto;
    }
}

// An argument of blanks only counts as not given. One with any other character is used exactly as
// typed, outer blanks included.
TEST(ArgumentosFtpTest, BlankPasswordArgumentSelectsTheConfiguredOne) {
    EXPECT_EQ(argumentos("FILE", "1", "a", QStringLiteral(" \t ")).senhaEfetiva("conf"),
              QStringLiteral("conf"));
    EXPECT_EQ(argumentos("FILE", "1", "a", QStringLiteral(" s ")).senhaEfetiva("conf"),
              QStringLiteral(" s "));
}

}  // namespace
