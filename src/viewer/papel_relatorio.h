// The paper a text report is laid out on for printing and PDF: the PAPER
// setting when it names one (A4, Letter, Legal, A3, ...), otherwise the
// default paper of the print queue (the PRINTER setting, or the system's
// default printer), otherwise A4, so a PDF needs no printer. Main thread.
#pragma once

#include <QSizeF>

#include "common/contexto_job.h"

// Portrait size in millimetres; throws Erro when PAPER names no paper.
QSizeF papelRelatorioMm(const ContextoJob& contexto);
