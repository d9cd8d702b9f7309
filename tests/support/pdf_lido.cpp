/*
 * Each reader runs a command-line tool through saidaDe() and parses what it prints, or loads the
 * file it leaves. A tool that fails gives empty output, which the readers turn into an empty text,
 * 0 or a null image, so callers get no separate error.
 */
#include "support/pdf_lido.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// Standard output of a program, waiting up to 60 s. A program that cannot start, runs out of time
// or exits with a nonzero code gives an empty array; qualquerSaida accepts any exit code, for
// tools that use it to report a result.
QByteArray saidaDe(const QString& programa, const QStringList& argumentos,
                   bool qualquerSaida = false) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000) || (processo.exitCode() != 0 && !qualquerSaida)) {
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
    // Five lines mean three pictures; the floor at 0 covers empty output, which would otherwise
    // give -2.
    return std::max<int>(0, static_cast<int>(linhas.size()) - 2);  // two header lines
}

int paginasPdf(const QString& caminho) {
    const QString info = QString::fromUtf8(saidaDe(QStringLiteral("pdfinfo"), {caminho}));
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return paginas.hasMatch() ? paginas.captured(1).toInt() : 0;
}

QString textoPaginaPdf(const QString& caminho, int pagina) {
    if (!QFile::exists(caminho)) {
        return QString();
    }
    const QString numero = QString::number(pagina);
    // The same number as first (-f) and last (-l) page limits the output to that page.
    return QString::fromUtf8(saidaDe(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), QStringLiteral("-f"), numero,
                                      QStringLiteral("-l"), numero, caminho, QStringLiteral("-")}));
}

QImage paginaPdf(const QString& caminho, int pagina, int dpi) {
    QTemporaryDir pasta;
    const QString numero = QString::number(pagina);
    const QString raiz = pasta.filePath(QStringLiteral("pagina"));
    // The picture goes to a file, so the output is ignored. With -singlefile the name gets no page
    // number and is exactly "pagina.png".
    saidaDe(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), numero,
             QStringLiteral("-l"), numero, QStringLiteral("-png"), QStringLiteral("-singlefile"),
             caminho, raiz});
    // The pixels are loaded here, before pasta goes out of scope and deletes the file. If pdftoppm
    // wrote nothing, the image is null.
    return QImage(raiz + QStringLiteral(".png"));
}

QStringList codigosDeBarras(const QImage& imagem) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("codigos.png"));
    if (imagem.isNull() || !imagem.save(arquivo)) {
        return {};
    }
    // UPC-A is read as its own 12 digits, as shop scanners send it; zbarimg
    // answers 4 when it finds nothing
    const QString saida = QString::fromUtf8(saidaDe(
        QStringLiteral("zbarimg"),
        {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable=1"), arquivo},
        true));
    return saida.split(u'\n', Qt::SkipEmptyParts);
}
