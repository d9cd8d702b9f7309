// PDF back end: paints the pages of a page model into a PDF file with fonts
// embedded (text stays extractable). Our own writer (pdf_canvas, pdf_fonts,
// pdf_images, pdf_file) does the work; a document using a face without
// TrueType outlines, or one whose licence forbids embedding, goes through
// Qt's PDF engine instead (which draws such a face's text as outlines). The file appears at
// its path only when complete: it is written to a temporary file in the same
// folder and renamed into place, so a failure leaves any earlier PDF intact.
// Main thread.
#pragma once

#include <QString>

#include "engine/filler.h"
#include "engine/page_model.h"

namespace engine {

struct PdfOptions {
    QString creator = QStringLiteral("relatorios");  // document information
    PageProgress progress;  // told each page as it is painted; may be empty
};

// Throws ErroRelatorio with a clear message when the file cannot be written
// or replaced (missing folder, a directory at that path, a locked file).
void writePdf(const Document& document, const QString& path, const PdfOptions& options = {});

// Fills report into a PDF at path, writing each page as soon as it is filled
// and forgetting it, so that memory does not grow with the pages ("Página X
// de Y" is drawn once the count is known). A template whose faces the own
// writer cannot draw is filled whole and written through Qt's PDF engine.
// Throws ErroModelo / ErroRelatorio like fill() and writePdf().
void fillToPdf(const Template& report, const Connections& connections, const Parameters& parameters,
               const QString& path, const PdfOptions& options = {},
               const PageProgress& fillProgress = {});

}  // namespace engine
