/*
 * Resolves the paper in three steps, where an unknown configured name ends the search with an
 * exception and does not fall through to the queue.
 */
#include "viewer/core/papel_relatorio.h"

#include "base/erros.h"

namespace {

QSizeF tamanhoMm(const QPageSize& papel) {
    return papel.size(QPageSize::Millimeter);
}

}  // namespace

QSizeF papelRelatorioMm(const ContextoJob& contexto, const PapelDaFila& papelDaFila) {
    const QString nome = contexto.lerConfiguracao(QStringLiteral("PAPER")).trimmed();
    if (!nome.isEmpty()) {
        // Compared with Qt's own size keys, trimmed and without regard to case, so " a4 " finds
        // A4, 210 x 297 mm.
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const auto tamanho = static_cast<QPageSize::PageSizeId>(id);
            if (QPageSize::key(tamanho).compare(nome, Qt::CaseInsensitive) == 0) {
                return tamanhoMm(QPageSize(tamanho));
            }
        }
        throw Erro(QStringLiteral("O papel %1 da configuração PAPER não existe.").arg(nome));
    }
    const QPageSize fila = papelDaFila(contexto.lerConfiguracao(QStringLiteral("PRINTER")));
    if (fila.isValid()) {
        return tamanhoMm(fila);
    }
    return tamanhoMm(QPageSize(QPageSize::A4));
}
