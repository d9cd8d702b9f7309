#include "reports/engine/pdf_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "reports/engine/erro_relatorio.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/units.h"

namespace engine {

namespace {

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
