// The window-less conversion of mode RELATORIO with argument 3 "P": the
// viewer's loading and PDF writing without any widget. gerarPDFExterno
// loads the report named by argument 2; salvarPDFExterno writes the PDF
// beside it (a PDF report is copied) and reports failures in RET.TXT or
// through avisarErro (the job's message box). The print queue's paper comes
// from papelDaFila. Created by the job gerarPdfRelatorio
// (viewer/gerar_pdf_relatorio.h) on the waiting window; main thread.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/contexto_job.h"
#include "viewer/core/carregar_documento_relatorio.h"
#include "viewer/core/leitor_texto_relatorio.h"
#include "viewer/core/papel_relatorio.h"

// Shows an error message to the user.
using AvisoErro = std::function<void(const QString& mensagem)>;

class ConversaoRelatorio {
  public:
    ConversaoRelatorio(const ContextoJob& contexto, PapelDaFila papelDaFila, AvisoErro avisarErro);

    // Reads the report (a plain one only opened: it is read as it is
    // written); a missing report leaves nothing loaded. Throws what reading
    // raises.
    void gerarPDFExterno();
    // Writes the PDF; always returns false (nobody reads it).
    bool salvarPDFExterno();

  private:
    void copiarPdf(const QString& destino);
    void exportarTexto(const QString& destino);

    ContextoJob contexto_;
    PapelDaFila papelDaFila_;
    AvisoErro avisarErro_;
    QString arquivo_;                                     // the report, argument 2
    bool pdf_ = false;                                    // the report is a PDF
    std::optional<DocumentoRelatorio> copiaImpressao_;    // the print copy of a rich-text report
    std::unique_ptr<LeitorTextoRelatorio> textoSimples_;  // a plain report, read as it is written
};
