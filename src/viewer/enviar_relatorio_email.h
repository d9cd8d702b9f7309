// "Enviar Email" of the viewer: the open report handed to the compose
// dialog TfrmEmail, shown modally. A PDF report is attached as it is; the
// text view is first written as Relatorio.pdf in the temporary folder, which
// the dialog attaches when it has no other name. Needs no printer. Main
// thread.
#pragma once

#include <QString>

#include "viewer/relatorio_aberto.h"

class QTextEdit;
class QWidget;

// visao is the viewer's text view (ignored for a PDF report).
void enviarRelatorioEmail(QWidget* janela, const RelatorioAberto& relatorio,
                          const QTextEdit& visao);
