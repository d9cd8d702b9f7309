// The job of the waiting window in mode RELATORIO with argument 3 "P": the
// window-less conversion of the viewer's core (viewer/core/
// conversao_relatorio.h) with the print queue's paper asked through Qt
// Print Support and failures shown in message boxes. Main thread.
#pragma once

#include "common/contexto_job.h"

void gerarPdfRelatorio(const ContextoJob& contexto);
