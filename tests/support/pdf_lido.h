// PDFs read back the way a user would, through poppler-utils: their text,
// pages and pictures.
#pragma once

#include <QString>

// Text of the PDF as `pdftotext -layout` gives it ("" when there is none).
QString textoPdf(const QString& caminho);
// Number of pages of the PDF (0 when it cannot be read).
int paginasPdf(const QString& caminho);
// Number of pictures drawn in the PDF, as `pdfimages -list` counts them.
int imagensPdf(const QString& caminho);
