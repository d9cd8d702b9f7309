#include "engine/pdf_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

#include "engine/erro_relatorio.h"
#include "engine/page_painter.h"
#include "engine/pdf_file.h"
#include "engine/pdf_fonts.h"
#include "engine/pdf_images.h"
#include "engine/pdf_page_writer.h"
#include "engine/qpainter_canvas.h"
#include "engine/text_layout.h"
#include "engine/units.h"
#include "platform/allocator.h"
#include "platform/output_file.h"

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
    writer.setResolution(static_cast<int>(kDotsPerInch));
    writer.setCreator(options.creator);
    writer.setTitle(document.title);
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
    painter.end();
}

void paintAll(const Document& document, QIODevice& device, const PdfOptions& options,
              const QString& path) {
    if (!PdfFonts(document).embeddable()) {
        paintWithQt(document, device, options, path);
        return;
    }
    PdfPageWriter writer(device, document, options.creator);
    for (int page = 0; page < document.pageCount(); ++page) {
        writer.writePage(document.pages[page], page + 1, document.pageCount());
        if (options.progress) {
            options.progress(page + 1);
        }
    }
    if (!writer.finish(document.pageCount())) {
        failWrite(path, writer.errorString());
    }
}

// Whether the engine's own writer can draw every face the template names
// (styles that differ only in size share a face, so the sizes a fill may
// add change nothing).
bool ownWriterCanDraw(const Template& report) {
    Document probe;
    TextLayout layout(probe.textStyles);
    for (const auto& band : report.bands) {
        for (const Element& element : band ? band->elements : std::vector<Element>()) {
            if (const auto* text = std::get_if<TextElement>(&element.data)) {
                layout.styleFor(text->font);
            } else if (const auto* barcode = std::get_if<BarcodeElement>(&element.data)) {
                layout.styleFor(barcode->font);
            }
        }
    }
    return PdfFonts(probe).embeddable();
}

// Writes each page as soon as the fill hands it over, then forgets it.
class StreamedPdf final : public PageSink {
  public:
    StreamedPdf(QIODevice& device, const PdfOptions& options)
        : device_(device), options_(options) {}

    void pageFilled(Document& document, Page& page, int pageNumber) override {
        if (!writer_) {  // the page size is known once the fill has begun
            writer_ = std::make_unique<PdfPageWriter>(device_, document, options_.creator);
        }
        writer_->writePage(page, pageNumber, 0);
        page.items.clear();
        // A picture written is an object later pages refer to: its pixels
        // are not needed any more, so memory holds one page's pictures.
        for (size_t i = written_; i < document.images.size(); ++i) {
            if (!document.images[i].isNull() && writer_->imageWritten(static_cast<int>(i))) {
                document.images[i] = QImage();
            }
        }
        while (written_ < document.images.size() && document.images[written_].isNull()) {
            ++written_;
        }
        if (options_.progress) {
            options_.progress(pageNumber);
        }
    }
    bool finish(int pageCount) { return writer_ && writer_->finish(pageCount); }
    QString errorString() const {
        return writer_ ? writer_->errorString() : QStringLiteral("nenhuma página foi gerada");
    }

  private:
    QIODevice& device_;
    const PdfOptions& options_;
    std::unique_ptr<PdfPageWriter> writer_;
    size_t written_ = 0;  // pictures before this one are all written and dropped
};

// Opens the temporary file beside path that becomes path on commit.
void openTarget(platform::OutputFile& file, const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        failWrite(path, QStringLiteral("existe uma pasta com esse nome"));
    }
    if (!info.absoluteDir().exists()) {
        failWrite(path, QStringLiteral("a pasta %1 não existe")
                            .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    if (!file.open(QIODevice::WriteOnly)) {
        failWrite(path, file.errorString());
    }
}

void commitTarget(platform::OutputFile& file, const QString& path) {
    if (!file.commit()) {
        failWrite(path, file.errorString());
    }
}

}  // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options) {
    // Written beside the target and renamed into place only when complete.
    platform::OutputFile file(path);
    openTarget(file, path);
    paintAll(document, file, options, path);
    commitTarget(file, path);
}

void fillToPdf(const Template& report, const Connections& connections, const Parameters& parameters,
               const QString& path, const PdfOptions& options, const PageProgress& fillProgress) {
    if (!ownWriterCanDraw(report)) {
        writePdf(fill(report, connections, parameters, fillProgress), path, options);
        return;
    }
    platform::OutputFile file(path);
    openTarget(file, path);
    Document document;
    StreamedPdf pdf(file, options);
    const int pages = fill(report, connections, parameters, document, pdf, fillProgress);
    if (!pdf.finish(pages)) {
        failWrite(path, pdf.errorString());
    }
    commitTarget(file, path);
}

}  // namespace engine
