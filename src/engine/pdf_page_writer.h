// The engine's own PDF writer, one page at a time: each page's content is
// written to the file as soon as it is given and then forgotten; fonts,
// shared resources, the page tree and the lines showing the page count
// (form objects drawn once the count is known) are written by finish(). Only
// the object number of each page stays in memory. Owned by the PDF back end
// that writes one file; its thread.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "engine/page_model.h"
#include "engine/pdf_canvas.h"
#include "engine/pdf_file.h"
#include "engine/pdf_fonts.h"
#include "engine/pdf_images.h"

namespace engine {

class PdfPageWriter {
  public:
    // document gives the page size, styles and pictures; it may gain styles
    // and pictures between pages. creator goes into the document information.
    PdfPageWriter(QIODevice& device, const Document& document, QString creator);

    // Writes page, number pageNumber of pageCount (0 when not known yet).
    void writePage(const Page& page, int pageNumber, int pageCount);
    // Writes what remains for a document of pageCount pages. False (see
    // errorString) when any write failed.
    bool finish(int pageCount);
    const QString& errorString() const { return file_.errorString(); }
    // True once picture imageIndex of the document is in the file.
    bool imageWritten(int imageIndex) const { return images_.written(imageIndex); }

  private:
    QByteArray pageCountForms(int pageCount);
    QByteArray infoDictionary() const;
    QByteArray fileIdentifier(int pageCount) const;

    const Document& document_;
    QString creator_;
    PdfFile file_;
    PdfFonts fonts_;
    PdfImages images_;
    PdfCanvas canvas_;
    int catalog_;
    int pageTree_;
    int resources_;
    int info_;
    QByteArray pageEntries_;  // a page dictionary up to its /Contents
    QByteArray kids_;         // "n 0 R " of every page written
};

}  // namespace engine
