// The cups-pdf print queue "PDF" that scripts/start-services sets up as the
// system's default printer: what a print job leaves there is a PDF in
// ~/PDF, named after the job's title.
#pragma once

#include <QString>
#include <QStringList>

// Starts the print service when needed; false when there is no queue "PDF".
bool filaCupsPdfPronta();
// The PDFs cups-pdf has written for this user, oldest first.
QStringList pdfsDoCupsPdf();
// Waits up to limiteMs for a complete PDF that was not among antes and whose
// file name starts with prefixo (tests printing at the same time tell their
// jobs apart by title); "" when none came.
QString esperarPdfNovo(const QStringList& antes, const QString& prefixo = QString(),
                       int limiteMs = 60000);
