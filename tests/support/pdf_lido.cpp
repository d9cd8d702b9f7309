#include "support/pdf_lido.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

QByteArray saidaDe(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0) {
        return QByteArray();
    }
    return processo.readAllStandardOutput();
}

}  // namespace

QString textoPdf(const QString& caminho) {
    if (!QFile::exists(caminho)) {
        return QString();
    }
    return QString::fromUtf8(saidaDe(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), caminho, QStringLiteral("-")}));
}

int imagensPdf(const QString& caminho) {
    const QStringList linhas =
        QString::fromUtf8(saidaDe(QStringLiteral("pdfimages"), {QStringLiteral("-list"), caminho}))
            .split(u'\n', Qt::SkipEmptyParts);
    return std::max<int>(0, static_cast<int>(linhas.size()) - 2);  // two header lines
}

int paginasPdf(const QString& caminho) {
    const QString info = QString::fromUtf8(saidaDe(QStringLiteral("pdfinfo"), {caminho}));
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return paginas.hasMatch() ? paginas.captured(1).toInt() : 0;
}
