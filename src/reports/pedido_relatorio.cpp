#include "reports/pedido_relatorio.h"

#include <QFile>
#include <QFileInfo>

#include "common/erros.h"

bool pedidoExiste(const QString& caminho) {
    return QFileInfo(caminho).isFile();
}

ArquivoIni lerPedidoIni(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    return ArquivoIni::deBytes(bytes);
}
