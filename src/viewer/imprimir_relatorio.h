// "Imprimir" of the viewer. Main thread; printing blocks the window until the
// job is handed to the print queue.
//
// A text report: its print copy is laid out on the paper of the chosen
// queue (margins 4, 5, 0, 0 mm, wider where the printer cannot print that
// close to the edge) and the page count is offered in the print dialog. The
// whole range prints as one job titled with the window's caption; a narrower
// range prints the chosen pages of that layout, titled with the report's
// base name, and stops at the last page there is.
//
// A PDF report: its pages are printed as pictures at the printer's
// resolution (at most 300 dpi), unscaled and unrotated, from the printable
// origin of the paper of its first page, titled with the base name.
#pragma once

#include <QString>

#include "viewer/relatorio_aberto.h"

class QPdfDocument;
class QWidget;

// pdf is the document of the PDF view (used for a PDF report only).
void imprimirRelatorioVisor(QWidget* janela, const RelatorioAberto& relatorio,
                            const QString& legenda, QPdfDocument& pdf);
