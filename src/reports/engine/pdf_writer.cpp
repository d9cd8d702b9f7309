#include "reports/engine/pdf_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "reports/engine/erro_relatorio.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/units.h"

namespace engine {

namespace {

// The PDF engine allocates and frees its buffers for every page; glibc would
// hand that memory back to the system each time and fault it in again, which
// doubles the cost of a long report. Grow the heap in large steps and keep
// what is freed instead (pages never touched cost no memory).
void keepFreedMemory() {
#ifdef __GLIBC__
    static const bool done = [] {
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(done);
#endif
}

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
    throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

void paintAll(const Document& document, QIODevice& device, const PdfOptions& options,
              const QString& path) {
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
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !writer.newPage()) {
            failWrite(
                path,
                QStringLiteral("o gerador de PDF não pôde começar a página %1").arg(page + 1));
        }
        paintPage(painter, document, page);
        if (options.progress) {
            options.progress(page + 1);
        }
    }
    painter.end();
}

}  // namespace

void writePdf(const Document& document, const QString& path, const PdfOptions& options) {
    const QFileInfo info(path);
    if (info.isDir()) {
        failWrite(path, QStringLiteral("existe uma pasta com esse nome"));
    }
    if (!info.absoluteDir().exists()) {
        failWrite(path, QStringLiteral("a pasta %1 não existe")
                            .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    keepFreedMemory();
    // Written beside the target and renamed into place only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failWrite(path, file.errorString());
    }
    paintAll(document, file, options, path);
    if (!file.commit()) {
        failWrite(path, file.errorString());
    }
}

}  // namespace engine
