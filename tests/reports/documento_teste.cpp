#include "documento_teste.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

const ModoDocumento kModoPromissoria{"PROMISSORIA", "dados/promissoria.ini", "promissoria.xml",
                                     "dados/promissoria.pdf",
                                     "Probelmas ao imprimir a promissória. "};
const ModoDocumento kModoEndereco{"ENDERECO", "dados/endereco.ini", "endereco.xml",
                                  "dados/endereco.pdf", "Probelmas ao imprimir enderecos. "};
const ModoDocumento kModoCce{"CCE", "nfe/cce.ini", "cce.xml", "nfe/pdf/-CC-e.pdf",
                             "Probelmas ao gerar a carta de correção. "};
const ModoDocumento kModoCarne{"CARNE", "dados/carne.ini", "carne.xml", "saida/carnê 01.pdf",
                               "Probelmas ao imprimir o carnê. "};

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

void instalarModelo(const PastaTemporaria& pasta, const ModoDocumento& modo) {
    instalarModelo(pasta, QLatin1String(modo.modelo));
}

void instalarModelo(const PastaTemporaria& pasta, const QString& nome) {
    QFile modelo(QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/") + nome);
    if (!modelo.open(QIODevice::ReadOnly)) {
        qFatal("default template %s missing", qPrintable(nome));
    }
    pasta.gravar(QStringLiteral("dados/") + nome, modelo.readAll());
}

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

void gravarLogo(const QString& caminho, const char* formato) {
    QImage logo(80, 30, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    if (!logo.save(caminho, formato)) {
        qFatal("cannot write logo %s", qPrintable(caminho));
    }
}

int paginasPdf(const QString& caminho) {
    const QString info = QString::fromUtf8(saidaDe(QStringLiteral("pdfinfo"), {caminho}));
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return paginas.hasMatch() ? paginas.captured(1).toInt() : 0;
}
