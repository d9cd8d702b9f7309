#include "email/ler_arquivo_texto.h"

#include <QFile>

#include "base/erros.h"
#include "common/texto_ansi.h"

QString lerArquivoTexto(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError || bytes.size() != arquivo.size()) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    return decodificarTextoMarcado(bytes);
}
