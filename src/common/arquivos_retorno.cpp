#include "common/arquivos_retorno.h"

#include <QFile>
#include <cerrno>

#include "base/erros.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "common/texto_ansi.h"
#include "platform/output_file.h"
#include "platform/replace_file.h"

namespace {

[[noreturn]] void falharArquivo(const QString& caminho, const QString& motivo) {
    throw ErroEntradaSaida(
        QStringLiteral("Erro de entrada/saída no arquivo %1: %2").arg(caminho, motivo));
}

QString motivoDaFalha(const QFile& arquivo) {
    return errno != 0 ? platform::systemErrorText(errno) : arquivo.errorString();
}

// The file is open unbuffered: the line goes out in one write.
void escreverLinha(QFile& arquivo, const QString& texto) {
    const QByteArray bytes = codificarAnsi(texto) + kFimDeLinha;
    errno = 0;
    if (arquivo.write(bytes) != bytes.size()) {
        falharArquivo(arquivo.fileName(), motivoDaFalha(arquivo));
    }
    arquivo.close();
    if (arquivo.error() != QFileDevice::NoError) {
        falharArquivo(arquivo.fileName(), arquivo.errorString());
    }
}

// Replaces the file with one line, through a temporary file renamed into
// place: runs writing the same file at once never see it missing or half
// written, and the last rename wins.
void substituirPorLinha(const QString& caminho, const QString& texto) {
    QString motivo;
    if (!platform::replaceFile(caminho, codificarAnsi(texto) + kFimDeLinha, &motivo)) {
        falharArquivo(caminho, motivo);
    }
}

bool quebraDeLinha(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool caractereDeControle(char32_t c) {
    const QChar::Category categoria = QChar::category(c);
    return categoria == QChar::Other_Control || categoria == QChar::Other_Format ||
           categoria == QChar::Separator_Line || categoria == QChar::Separator_Paragraph;
}

}  // namespace

QString linhaDeResultado(QStringView texto) {
    QString linha;
    linha.reserve(texto.size());
    bool quebraPendente = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (quebraDeLinha(c.unicode())) {
            quebraPendente = !linha.isEmpty();
            continue;
        }
        if (quebraPendente && !linha.endsWith(u' ')) {
            linha += u' ';
        }
        quebraPendente = false;
        // A character beyond the basic plane is a surrogate pair: one character.
        const bool par =
            c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        const char32_t codigo =
            par ? QChar::surrogateToUcs4(c, texto[i + 1]) : static_cast<char32_t>(c.unicode());
        if (caractereDeControle(codigo)) {
            linha += u' ';
        } else {
            linha += texto.sliced(i, par ? 2 : 1);
        }
        i += par ? 1 : 0;
    }
    return linha;
}

QString nomeArquivoMd5(const QString& arquivo) {
    const QString nome =
        arquivo.left(qMax<qsizetype>(0, arquivo.size() - 4)) + QStringLiteral(".md5");
    // The folder part goes; "/" counts as well, so no name reaches outside
    // the current folder.
    qsizetype corte = -1;
    for (const QChar separador : {u'\\', u':', u'/'}) {
        corte = qMax(corte, nome.lastIndexOf(separador));
    }
    return nome.mid(corte + 1);
}

void gravarRetorno(const QString& texto) {
    const QString linha = linhaDeResultado(texto);
    substituirPorLinha(kArquivoRetorno, linha);
    registrarLinhaRetorno(linha);
}

void gravarRetornoSms(const QString& texto) {
    // Lines are appended (one write each, so runs at once do not mix their
    // lines); a symbolic link in the file's place is replaced, not followed.
    QString motivo;
    QFile arquivo;
    if (!platform::openForAppending(arquivo, kArquivoRetornoSms, &motivo)) {
        falharArquivo(kArquivoRetornoSms, motivo);
    }
    escreverLinha(arquivo, linhaDeResultado(texto));
}

void gravarMd5(const QString& conteudo, const QString& arquivo) {
    const bool semNome = aparado(arquivo).isEmpty();
    substituirPorLinha(semNome ? QStringLiteral("matriz.txt") : nomeArquivoMd5(arquivo),
                       linhaDeResultado(conteudo));
}
