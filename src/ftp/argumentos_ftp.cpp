/*
 * Turns the job's arguments into a value and decides, before any connection, whether the run may
 * go on. recusarArgumentosFtp tests lengths first, then characters, and returns the first refusal
 * found, with one text for the result file and one for the log. The helpers above it hold the
 * tests and build the two texts.
 */
#include "ftp/argumentos_ftp.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "common/texto.h"
#include "ftp/caminhos_ftp.h"

namespace {

bool temQuebraOuNul(const QString& texto) {
    return texto.contains(u'\r') || texto.contains(u'\n') || texto.contains(QChar(u'\0'));
}

// A ".." between separators (either slash) climbs out of the client folder.
bool temSegmentoPai(const QString& texto) {
    // Only a whole segment counts: "a/../b" and "..\x" match, "a..b" does not.
    static const QRegularExpression separadores(QStringLiteral("[/\\\\]"));
    return texto.split(separadores).contains(QStringLiteral(".."));
}

bool nomeRemotoInseguro(const QString& nome) {
    return temQuebraOuNul(nome) || temSegmentoPai(nome);
}

// Longer than any file name a server keeps; the FTP command carrying it
// would be refused by the client library with a misleading error.
constexpr qsizetype kTamanhoMaximoNome = 255;

RecusaFtp recusaDeTamanho(const QString& oQue, const QString& paraLog) {
    return {QStringLiteral("ERRO: %1 E LONGO DEMAIS (MAIS DE %2 CARACTERES)")
                .arg(oQue)
                .arg(kTamanhoMaximoNome),
            QStringLiteral("erro: %1 longo demais").arg(paraLog)};
}

RecusaFtp recusaDeNome(const QString& oQue, const QString& paraLog) {
    return {QStringLiteral("ERRO: %1 CONTEM CARACTERES OU TRECHOS NAO PERMITIDOS "
                           "(CR, LF, NUL OU '..')")
                .arg(oQue),
            QStringLiteral("erro: %1 com caracteres nao permitidos").arg(paraLog)};
}

}  // namespace

// Trimming only decides whether the argument is blank; a password with blanks around it is
// returned with them.
QString ArgumentosFtp::senhaEfetiva(const QString& senhaConfigurada) const {
    return aparado(senha).isEmpty() ? senhaConfigurada : senha;
}

// Filled by position: the order must match the fields of ArgumentosFtp, and since all are QString,
// a swap would still compile.
ArgumentosFtp lerArgumentosFtp(const ContextoJob& contexto) {
    return {contexto.argumento(2), contexto.argumento(3), contexto.argumento(4),
            contexto.argumento(5), contexto.argumento(6)};
}

std::optional<RecusaFtp> recusarArgumentosFtp(const ArgumentosFtp& argumentos) {
    if (argumentos.cnpj.size() > kTamanhoMaximoNome) {
        return recusaDeTamanho(QStringLiteral("O PARAMETRO DE CNPJ"), QStringLiteral("Cnpj"));
    }
    // In a plain upload tipo is just the word "FILE" and names nothing on the server, so it is
    // checked only for the rotation.
    if (!argumentos.envioSimples() && argumentos.tipo.size() > kTamanhoMaximoNome) {
        return recusaDeTamanho(QStringLiteral("O NOME TEMPORARIO"),
                               QStringLiteral("Nome temporario"));
    }
    // Only the file name is tested, because the local folder part never becomes part of a remote
    // path. Exactly 255 characters still pass.
    if (nomeArquivoRemoto(argumentos.arquivo).size() > kTamanhoMaximoNome) {
        return recusaDeTamanho(QStringLiteral("O NOME DO ARQUIVO"),
                               QStringLiteral("Nome do arquivo"));
    }
    if (nomeRemotoInseguro(argumentos.cnpj)) {
        return recusaDeNome(QStringLiteral("O PARAMETRO DE CNPJ"), QStringLiteral("Cnpj"));
    }
    if (!argumentos.envioSimples() && nomeRemotoInseguro(argumentos.tipo)) {
        return recusaDeNome(QStringLiteral("O NOME TEMPORARIO"), QStringLiteral("Nome temporario"));
    }
    if (nomeRemotoInseguro(nomeArquivoRemoto(argumentos.arquivo))) {
        return recusaDeNome(QStringLiteral("O NOME DO ARQUIVO"), QStringLiteral("Nome do arquivo"));
    }
    // The password is no path, so ".." is allowed in it; a line break would end the login command
    // early.
    if (temQuebraOuNul(argumentos.senha)) {
        return RecusaFtp{
            QStringLiteral("ERRO: A SENHA CONTEM CARACTERES NAO PERMITIDOS (CR, LF OU NUL)"),
            QStringLiteral("erro: Senha com caracteres nao permitidos")};
    }
    return std::nullopt;
}
