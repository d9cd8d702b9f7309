/*
 * A null printer info short-circuits to an invalid QPageSize, so callers must test isValid().
 */
#include "viewer/papel_fila.h"

#include <QPrinterInfo>

#include "ui/printer_output.h"

QPageSize papelPadraoFila(const QString& fila) {
    const QPrinterInfo info = ui::findQueue(fila);
    return info.isNull() ? QPageSize() : info.defaultPageSize();
}
