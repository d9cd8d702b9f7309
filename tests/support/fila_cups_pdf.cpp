/*
 * Finds the PDF of a print job by comparison: a test takes the list from pdfsDoCupsPdf() before
 * printing, then hands it to esperarPdfNovo(), which polls the folder for a path not in it.
 */
#include "support/fila_cups_pdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "support/pdf_lido.h"

bool filaCupsPdfPronta() {
    QProcess::execute(QStringLiteral(RELATORIOS_SOURCE_DIR "/scripts/start-services"), {});
    // lpstat alone decides the answer; the script's exit code is ignored.
    return QProcess::execute(QStringLiteral("lpstat"),
                             {QStringLiteral("-p"), QStringLiteral("PDF")}) == 0;
}

QStringList pdfsDoCupsPdf() {
    QDir pasta(QDir::homePath() + QStringLiteral("/PDF"));
    QStringList caminhos;
    for (const QFileInfo& info :
         pasta.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed)) {
        caminhos.append(info.absoluteFilePath());
    }
    return caminhos;
}

QString esperarPdfNovo(const QStringList& antes, const QString& prefixo, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < limiteMs) {
        for (const QString& caminho : pdfsDoCupsPdf()) {
            // A file whose pages pdfinfo cannot count yet is tried again next round.
            if (!antes.contains(caminho) && QFileInfo(caminho).fileName().startsWith(prefixo) &&
                paginasPdf(caminho) > 0) {
                return caminho;
            }
        }
        QThread::msleep(200);
    }
    return QString();
}
