// The paper a text report is laid out on for printing and PDF: the PAPER
// setting when it names one (A4, Letter, Legal, A3, ...), otherwise the
// default paper of the print queue (the PRINTER setting, or the system's
// default printer), otherwise A4, so a PDF needs no printer. The queue is
// asked through the function the caller hands in (the viewer's
// papelPadraoFila, over Qt Print Support), so this part needs no printing
// library. Main thread.
#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <functional>

#include "common/contexto_job.h"

// The default paper of the queue named (empty: the system's default
// printer); an invalid QPageSize when there is no such queue or it names no
// paper.
using PapelDaFila = std::function<QPageSize(const QString& fila)>;

// Portrait size in millimetres; throws Erro when PAPER names no paper. The
// queue is asked only when PAPER is empty.
QSizeF papelRelatorioMm(const ContextoJob& contexto, const PapelDaFila& papelDaFila);
