#include "common/arquivos_retorno.h"

#include <QFile>
#include <QFileInfo>

#include "base/erros.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "common/texto_ansi.h"

namespace {

[[noreturn]] void falharArquivo(const QString& caminho, const QString& motivo) {
    throw ErroEntradaSaida(
        QStringLiteral("Erro de entrada/saída no arquivo %1: %2").arg(caminho, motivo));
}

void escreverLinha(QFile& arquivo, const QString& texto) {
    const QByteArray bytes = codificarAnsi(texto) + kFimDeLinha;
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush()) {
        falharArquivo(arquivo.fileName(), arquivo.errorString());
    }
    arquivo.close();
    if (arquivo.error() != QFileDevice::NoError) {
        falharArquivo(arquivo.fileName(), arquivo.errorString());
    }
}

// Deletes the file if it is there, creates it anew and writes one line.
void substituirPorLinha(const QString& caminho, const QString& texto) {
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho)) {
        falharArquivo(caminho, QStringLiteral("não foi possível apagar o arquivo anterior"));
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        falharArquivo(caminho, arquivo.errorString());
    }
    escreverLinha(arquivo, texto);
}

}  // namespace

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
    substituirPorLinha(kArquivoRetorno, texto);
    registrarLinhaRetorno(texto);
}

void gravarRetornoSms(const QString& texto) {
    QFile arquivo(kArquivoRetornoSms);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
        falharArquivo(kArquivoRetornoSms, arquivo.errorString());
    }
    escreverLinha(arquivo, texto);
}

void gravarMd5(const QString& conteudo, const QString& arquivo) {
    const bool semNome = aparado(arquivo).isEmpty();
    substituirPorLinha(semNome ? QStringLiteral("matriz.txt") : nomeArquivoMd5(arquivo), conteudo);
}
