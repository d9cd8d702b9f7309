// PDFs read back the way a user would, through poppler-utils: their text,
// pages and pictures; pages as pixels, and the bar codes a scanner reads
// from them (zbarimg).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Text of the PDF as `pdftotext -layout` gives it ("" when there is none).
QString textoPdf(const QString& caminho);
// Number of pages of the PDF (0 when it cannot be read).
int paginasPdf(const QString& caminho);
// Number of pictures drawn in the PDF, as `pdfimages -list` counts them.
int imagensPdf(const QString& caminho);
// Text of page pagina (from 1) alone, as `pdftotext -layout` gives it.
QString textoPaginaPdf(const QString& caminho, int pagina);
// Page pagina (from 1) rasterised by pdftoppm at dpi; a null image when it
// cannot be.
QImage paginaPdf(const QString& caminho, int pagina, int dpi);
// What zbarimg reads from imagem: the data of every symbol found.
QStringList codigosDeBarras(const QImage& imagem);
