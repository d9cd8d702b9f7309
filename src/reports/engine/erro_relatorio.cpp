/*
 * Builds the message of a template error from file, line and problem, and keeps the three parts
 * beside it.
 */
#include "reports/engine/erro_relatorio.h"

namespace engine {

namespace {

QString mensagemModelo(const QString& arquivo, qint64 linha, const QString& problema) {
    // Zero or a negative number means no line is known, so the message names only the file.
    if (linha > 0) {
        return QStringLiteral("%1, linha %2: %3").arg(arquivo).arg(linha).arg(problema);
    }
    return QStringLiteral("%1: %2").arg(arquivo, problema);
}

}  // namespace

ErroModelo::ErroModelo(const QString& arquivo, qint64 linha, const QString& problema)
    : ErroRelatorio(mensagemModelo(arquivo, linha, problema)),
      arquivo_(arquivo),
      linha_(linha),
      problema_(problema) {}

}  // namespace engine
