/*
 * Builds the messages of template errors and shortens long quoted text for use in messages.
 */
#include "engine/erro_relatorio.h"

namespace engine {

namespace {

QString mensagemModelo(const QString& arquivo, qint64 linha, const QString& problema) {
    if (linha > 0) {
        return QStringLiteral("%1, linha %2: %3").arg(arquivo).arg(linha).arg(problema);
    }
    return QStringLiteral("%1: %2").arg(arquivo, problema);
}

constexpr qsizetype kQuotedLength = 60;

}  // namespace

QString quoted(QStringView text) {
    if (text.size() <= kQuotedLength) {
        return text.toString();
    }
    // A text of 75 characters becomes its first 60 followed by "... (75 caracteres)", so the
    // result is slightly longer than the limit.
    return text.left(kQuotedLength).toString() +
           QStringLiteral("... (%1 caracteres)").arg(text.size());
}

ErroModelo::ErroModelo(const QString& arquivo, qint64 linha, const QString& problema)
    : ErroRelatorio(mensagemModelo(arquivo, linha, problema)),
      arquivo_(arquivo),
      linha_(linha),
      problema_(problema) {}

}  // namespace engine
