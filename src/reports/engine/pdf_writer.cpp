/*
 * Writes a document as a PDF file, through one of two routes. The target is checked and opened
 * first, then the fonts decide: if they can be embedded, the PDF objects are built here one by
 * one, otherwise QPdfWriter does the work. Both routes draw through the same paintPage and report
 * each page after it is painted, counting from 1. Errors found here are thrown as ErroRelatorio,
 * and since the file is committed last, a throw leaves an existing target as it was.
 */
#include "reports/engine/pdf_writer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/allocator.h"
#include "reports/engine/erro_relatorio.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/pdf_canvas.h"
#include "reports/engine/pdf_file.h"
#include "reports/engine/pdf_fonts.h"
#include "reports/engine/pdf_images.h"
#include "reports/engine/qpainter_canvas.h"
#include "reports/engine/units.h"

namespace engine {

namespace {

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

// Qt's PDF engine: used for documents whose fonts have no TrueType outlines,
// which the engine's own writer cannot embed.
void paintWithQt(const Document& document, QIODevice& device, const PdfOptions& options,
                 const QString& path) {
    platform::keepFreedMemory();
    QPdfWriter writer(&device);
    // With the writer at the page model's own resolution, painter units are dots and no scaling is
    // needed.
    writer.setResolution(static_cast<int>(kDotsPerInch));
    writer.setCreator(options.creator);
    writer.setTitle(document.title);
    // ExactMatch keeps the size from being snapped to a standard paper format, and the zero
    // margins put the origin at the paper's corner.
    const QSizeF mm(dotsToMm(document.pageSize.width()), dotsToMm(document.pageSize.height()));
    writer.setPageLayout(
        QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        failWrite(path, QStringLiteral("o gerador de PDF não pôde começar"));
    }
    QPainterCanvas canvas(painter, document);
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer begins with its first page already open, so newPage is called only from the
        // second page on; calling it for page 0 would leave a blank sheet in front.
        if (page > 0 && !writer.newPage()) {
            failWrite(
                path,
                QStringLiteral("o gerador de PDF não pôde começar a página %1").arg(page + 1));
        }
        paintPage(canvas, document, page);
        if (options.progress) {
            options.progress(page + 1);
        }
    }
    // Ending the painter completes the PDF, so it has to happen before the caller commits the
    // file.
    painter.end();
}

QByteArray infoDictionary(const Document& document, const PdfOptions& options) {
    const QDateTime now = QDateTime::currentDateTime();
    // PDF dates carry the offset from UTC as hours and minutes. At three hours behind, offset is
    // -180, and the zone reads -03'00'; the sign is taken separately so that both divisions work
    // on positive numbers.
    const int offset = now.offsetFromUtc() / 60;
    const QByteArray zone = (offset < 0 ? "-" : "+") +
                            QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') +
                            '\'' +
                            QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + '\'';
    return "<</Title" + pdfTextString(document.title) + "/Creator" +
           pdfTextString(options.creator) + "/Producer" + pdfTextString(options.creator) +
           "/CreationDate(D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone +
           ")>>";
}

// Hashes the title, the current time in milliseconds and the page count, not the page contents, so
// writing the same document again later gives another identifier.
QByteArray fileIdentifier(const Document& document) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(document.title.toUtf8());
    hash.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    hash.addData(QByteArray::number(document.pageCount()));
    return hash.result();
}

// The engine's own PDF writer: page content written straight from the page
// model, fonts embedded as TrueType subsets.
void writeOwnPdf(const Document& document, PdfFonts& fonts, QIODevice& device,
                 const PdfOptions& options, const QString& path) {
    PdfFile file(device);
    // These numbers are reserved before anything is written because the page objects refer to the
    // page tree and the resources, whose contents are complete only after the last page.
    const int catalog = file.reserve();
    const int pageTree = file.reserve();
    const int resources = file.reserve();
    const int info = file.reserve();
    PdfImages images(document, file);
    PdfCanvas canvas(document, fonts, images);
    QByteArray mediaBox = "/MediaBox[0 0 ";
    // PDF measures in points, 72 to the inch: a page 2 * kDotsPerInch wide becomes 144.
    appendNumber(mediaBox, document.pageSize.width() * 72.0 / kDotsPerInch);
    mediaBox += ' ';
    appendNumber(mediaBox, document.pageSize.height() * 72.0 / kDotsPerInch);
    mediaBox += ']';
    // The part shared by all page objects; it stops right after /Contents so that the loop only
    // adds the number of the page's stream.
    const QByteArray pageEntries = "<</Type/Page/Parent " + QByteArray::number(pageTree) + " 0 R" +
                                   mediaBox + "/Resources " + QByteArray::number(resources) +
                                   " 0 R/Contents ";
    QByteArray kids;
    for (int page = 0; page < document.pageCount(); ++page) {
        canvas.beginPage();
        paintPage(canvas, document, page);
        const int content = file.reserve();
        file.writeStream(content, {}, canvas.endPage());
        const int pageObject = file.reserve();
        file.writeObject(pageObject, pageEntries + QByteArray::number(content) + " 0 R>>");
        // Collects the references in page order, which is the order in which a reader shows the
        // pages. With page objects 6 and 8 the list is "6 0 R 8 0 R" once the last space is
        // trimmed.
        kids += QByteArray::number(pageObject) + " 0 R ";
        if (options.progress) {
            options.progress(page + 1);
        }
    }
    // Fonts follow the last page, and the resource dictionary follows the fonts, under the number
    // the pages already name.
    fonts.writeFonts(file);
    file.writeObject(
        resources, "<<" + fonts.resources() + images.resources() + "/ProcSet[/PDF/Text/ImageC]>>");
    file.writeObject(pageTree, "<</Type/Pages/Kids[" + kids.trimmed() + "]/Count " +
                                   QByteArray::number(document.pageCount()) + ">>");
    file.writeObject(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pageTree) + " 0 R>>");
    file.writeObject(info, infoDictionary(document, options));
    // Closes the file with the catalog and info objects as its entry points; a false result is the
    // one failure turned into an exception in this function.
    if (!file.finish(catalog, info, fileIdentifier(document))) {
        failWrite(path, file.errorString());
    }
}

void paintAll(const Document& document, QIODevice& device, const PdfOptions& options,
              const QString& path) {
    PdfFonts fonts(document);
    // One font that cannot be embedded is enough reason to leave the own writer, so the choice is
    // made for the whole document before any byte is written.
    if (fonts.embeddable()) {
        writeOwnPdf(document, fonts, device, options, path);
    } else {
        paintWithQt(document, device, options, path);
    }
}

}  // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options) {
    const QFileInfo info(path);
    // This check and the next run before the file is opened, so the user reads the actual cause
    // and not a general system error.
    if (info.isDir()) {
        failWrite(path, QStringLiteral("existe uma pasta com esse nome"));
    }
    if (!info.absoluteDir().exists()) {
        failWrite(path, QStringLiteral("a pasta %1 não existe")
                            .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    // Written beside the target and renamed into place only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failWrite(path, file.errorString());
    }
    // An exception from here skips commit, and the QSaveFile destructor then discards the partial
    // file.
    paintAll(document, file, options, path);
    if (!file.commit()) {
        failWrite(path, file.errorString());
    }
}

}  // namespace engine
