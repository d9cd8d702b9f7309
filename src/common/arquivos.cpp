/*
 * Reads a file whole, or takes its size through an exclusive open and scales it; a failure in
 * either leaves as an exception, so callers get no error value to test.
 */
#include "common/arquivos.h"

#include <QFile>

#include "base/erros.h"
#include "platform/exclusive_file.h"

QByteArray lerArquivoInteiro(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    QByteArray bytes = arquivo.readAll();
    // readAll() returns whatever it got before an error, so without this check a partial read
    // would pass for the whole file.
    if (arquivo.error() != QFileDevice::NoError) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    return bytes;
}

double tamanhoArquivo(const QString& arquivo, const QString& unidade) {
    QString motivo;
    const qint64 tamanho = platform::exclusiveFileSize(arquivo, &motivo);
    if (tamanho < 0) {
        throw ErroEntradaSaida(
            QStringLiteral("Erro de entrada/saída no arquivo %1: %2").arg(arquivo, motivo));
    }
    double resultado = static_cast<double>(tamanho);
    // Unit names match exactly, case included; any other text means bytes. 1536 bytes in "Kb" give
    // 1.5.
    const int divisoes = unidade == QLatin1String("Kb")   ? 1
                         : unidade == QLatin1String("Mb") ? 2
                         : unidade == QLatin1String("Gb") ? 3
                                                          : 0;
    for (int i = 0; i < divisoes; ++i) {
        resultado /= 1024;
    }
    return resultado;
}
