/*
 * Writes a whole PDF: pages one by one as they are painted, then everything they share. The
 * constructor reserves numbers for the catalog, page tree, resources and information, so pages can
 * refer to them before they exist. writePage paints through the canvas, which draws on the shared
 * fonts and images, and notes each page in kids_. finish must come last and once, since it writes
 * those reserved objects and closes the file.
 */
#include "engine/pdf_page_writer.h"

#include <QCryptographicHash>
#include <QDateTime>

#include "engine/page_painter.h"
#include "engine/units.h"

namespace engine {

namespace {

// A PDF unit is 1/72 inch, so a length of kDotsPerInch dots comes out as 72.
void appendPoints(QByteArray& out, double dots) {
    appendNumber(out, dots * 72.0 / kDotsPerInch);
}

}  // namespace

PdfPageWriter::PdfPageWriter(QIODevice& device, const Document& document, QString creator)
    : document_(document),
      creator_(std::move(creator)),
      file_(device),
      fonts_(document),
      images_(document, file_),
      canvas_(document, fonts_, images_),
      catalog_(file_.reserve()),
      pageTree_(file_.reserve()),
      resources_(file_.reserve()),
      info_(file_.reserve()) {
    QByteArray mediaBox = "/MediaBox[0 0 ";
    appendPoints(mediaBox, document.pageSize.width());
    mediaBox += ' ';
    appendPoints(mediaBox, document.pageSize.height());
    mediaBox += ']';
    // Left open on purpose: writePage adds the content's number and the closing ">>".
    pageEntries_ = "<</Type/Page/Parent " + QByteArray::number(pageTree_) + " 0 R" + mediaBox +
                   "/Resources " + QByteArray::number(resources_) + " 0 R/Contents ";
}

void PdfPageWriter::writePage(const Page& page, int pageNumber, int pageCount) {
    // Filling the document may have added styles since the last page, and painting needs their
    // faces resolved.
    fonts_.addStyles(document_);
    canvas_.beginPage();
    paintPage(canvas_, document_, page, pageNumber, pageCount);
    const int content = file_.reserve();
    file_.writeStream(content, {}, canvas_.endPage());
    const int pageObject = file_.reserve();
    file_.writeObject(pageObject, pageEntries_ + QByteArray::number(content) + " 0 R>>");
    kids_ += QByteArray::number(pageObject) + " 0 R ";
}

// The lines waiting for the page count, each a form object drawn in page
// coordinates; returns their /XObject entries.
QByteArray PdfPageWriter::pageCountForms(int pageCount) {
    // The box is the full page, so a form can use page coordinates and needs no offset where it is
    // drawn.
    QByteArray box = "/BBox[0 0 ";
    appendPoints(box, document_.pageSize.width());
    box += ' ';
    appendPoints(box, document_.pageSize.height());
    box += ']';
    const QByteArray entries = "/Type/XObject/Subtype/Form" + box + "/Resources " +
                               QByteArray::number(resources_) + " 0 R";
    const QString count = QString::number(pageCount);
    QByteArray names;
    const std::vector<PageItem> lines = canvas_.takePageCountLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        QString text = lines[i].text;
        text.replace(kPageCountMark, count);
        canvas_.beginPage();
        paintPageLine(canvas_, document_, lines[i], text);
        const int form = file_.reserve();
        file_.writeStream(form, entries, canvas_.endPage());
        // The name is the line's position in the list, so the order must be that in which the
        // canvas named them on the pages.
        names += "/Pc" + QByteArray::number(static_cast<qulonglong>(i)) + ' ' +
                 QByteArray::number(form) + " 0 R";
    }
    return names;
}

bool PdfPageWriter::finish(int pageCount) {
    // Before anything shared is written: only now is the count's text known, and its digits may
    // need new glyphs.
    const QByteArray forms = pageCountForms(pageCount);
    fonts_.writeFonts(file_);  // after the forms: they draw glyphs too
    const QByteArray xobjects = images_.entries() + forms;
    // Comes after writeFonts, which sets the object numbers that fonts_.resources() lists.
    file_.writeObject(resources_,
                      "<<" + fonts_.resources() +
                          (xobjects.isEmpty() ? QByteArray() : "/XObject<<" + xobjects + ">>") +
                          "/ProcSet[/PDF/Text/ImageC]>>");
    // The count is the caller's, not taken from kids_, so pageCount must equal the number of
    // writePage calls.
    file_.writeObject(pageTree_, "<</Type/Pages/Kids[" + kids_.trimmed() + "]/Count " +
                                     QByteArray::number(pageCount) + ">>");
    file_.writeObject(catalog_,
                      "<</Type/Catalog/Pages " + QByteArray::number(pageTree_) + " 0 R>>");
    file_.writeObject(info_, infoDictionary());
    return file_.finish(catalog_, info_, fileIdentifier(pageCount));
}

QByteArray PdfPageWriter::infoDictionary() const {
    const QDateTime now = QDateTime::currentDateTime();
    // In minutes. The sign is written apart from the absolute values, so -330 gives "-05'30'" and
    // -30 keeps its minus as "-00'30'".
    const int offset = now.offsetFromUtc() / 60;
    const QByteArray zone = (offset < 0 ? "-" : "+") +
                            QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
                            '\'' +
                            QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + '\'';
    return "<</Title" + pdfTextString(document_.title) + "/Creator" + pdfTextString(creator_) +
           "/Producer" + pdfTextString(creator_) +
           "/CreationDate(D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone +
           ")>>";
}

// A 16-byte digest; the current time in it makes two exports of the same document differ.
QByteArray PdfPageWriter::fileIdentifier(int pageCount) const {
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(document_.title.toUtf8());
    hash.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    hash.addData(QByteArray::number(pageCount));
    return hash.result();
}

}  // namespace engine
