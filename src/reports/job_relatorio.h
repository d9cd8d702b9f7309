// The frame every report job runs in: one error handler around the job's
// steps that shows the job's fixed prefix followed by the error's message,
// marks the run failed and ends the program; plus the small file steps the
// jobs share. Main thread only (jobs run inside the waiting window's show).
#pragma once

#include <QString>
#include <functional>

#include "engine/page_model.h"
#include "engine/paged_report.h"
#include "reports/dtm_relato.h"

namespace engine {
class Project;
}

// Runs passos; on any error shows prefixoErro + the error's message in a
// message box and marks the run failed. Ends the program in every case.
void executarJobRelatorio(const QString& prefixoErro, const std::function<void()>& passos);

// Deletes caminho when it is a file; a failed deletion is ignored, as the
// jobs do for their previous output and their request file.
void apagarSemFalhar(const QString& caminho);

// Runs the project (opened anew) into a report for the preview, whose pages
// are filled again as they are shown, with the report system's status window
// showing textoStatus ("%p" is the page). The project stays open, unchanged,
// while the report is in use.
engine::PagedReport gerarPaginas(engine::Project& projeto,
                                 const char* textoStatus = dtm_relato::kStatusPadrao);

// The output steps of the job pattern: deletes the previous PDF at
// caminhoPdf (a failure is ignored), then closes, opens, executes and
// closes the project, with the report system's status window showing
// textoStatus ("%p" is the page). Throws the engine's errors; a failed run
// leaves no partial file at caminhoPdf.
void gerarPdf(engine::Project& projeto, const QString& caminhoPdf,
              const char* textoStatus = dtm_relato::kStatusPadrao);

// gerarPdf without deleting the previous PDF first: an earlier file at
// caminhoPdf is replaced only when the new one is complete.
void executarParaPdf(engine::Project& projeto, const QString& caminhoPdf,
                     const char* textoStatus = dtm_relato::kStatusPadrao);
