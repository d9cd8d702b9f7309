// "Salvar" of the viewer: the open report saved as PDF under a name the user
// chooses in the "Salvar como" dialog (opened in the Documents folder with
// the report's base name). A PDF report is copied; a text report's print
// copy is laid out and written. Needs no printer. Main thread.
#pragma once

#include "viewer/relatorio_aberto.h"

class QWidget;

void salvarRelatorio(QWidget* janela, const RelatorioAberto& relatorio);
