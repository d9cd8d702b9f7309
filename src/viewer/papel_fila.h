// The default paper of a print queue, asked through Qt Print Support for
// papelRelatorioMm of the viewer's core. Main thread.
#pragma once

#include <QPageSize>
#include <QString>

// The default paper of the queue named fila (empty: the system's default
// printer); an invalid QPageSize without such a queue.
QPageSize papelPadraoFila(const QString& fila);
