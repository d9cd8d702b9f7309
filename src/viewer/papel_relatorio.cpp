/*
 * Tries each source of a paper size in turn and converts the winner to millimetres through one
 * helper. A setting that is present but unknown ends the search with an exception instead of
 * falling through to the queue.
 */
#include "viewer/papel_relatorio.h"

#include <QPageSize>
#include <QPrinterInfo>

#include "base/erros.h"
#include "ui/printer_output.h"

namespace {

QSizeF tamanhoMm(const QPageSize& papel) {
    return papel.size(QPageSize::Millimeter);
}

}  // namespace

QSizeF papelRelatorioMm(const ContextoJob& contexto) {
    const QString nome = contexto.lerConfiguracao(QStringLiteral("PAPER")).trimmed();
    if (!nome.isEmpty()) {
        // Tries every page size id Qt defines, so "a4" matches the key "A4" and gives 210 x 297.
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const auto tamanho = static_cast<QPageSize::PageSizeId>(id);
            if (QPageSize::key(tamanho).compare(nome, Qt::CaseInsensitive) == 0) {
                return tamanhoMm(QPageSize(tamanho));
            }
        }
        throw Erro(QStringLiteral("O papel %1 da configuração PAPER não existe.").arg(nome));
    }
    const QPrinterInfo fila = ui::findQueue(contexto.lerConfiguracao(QStringLiteral("PRINTER")));
    // A queue can exist and still report no valid paper; A4 then applies as well.
    if (!fila.isNull() && fila.defaultPageSize().isValid()) {
        return tamanhoMm(fila.defaultPageSize());
    }
    return tamanhoMm(QPageSize(QPageSize::A4));
}
