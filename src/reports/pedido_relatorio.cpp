/*
 * Tells whether a request file exists and parses its content after reading it whole.
 */
#include "reports/pedido_relatorio.h"

#include <QFileInfo>

#include "common/arquivos.h"

bool pedidoExiste(const QString& caminho) {
    return QFileInfo(caminho).isFile();
}

ArquivoIni lerPedidoIni(const QString& caminho) {
    return ArquivoIni::deBytes(lerArquivoInteiro(caminho));
}
