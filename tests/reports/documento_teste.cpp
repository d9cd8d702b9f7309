#include "documento_teste.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

const ModoDocumento kModoPromissoria{"PROMISSORIA", "dados/promissoria.ini", "promissoria.xml",
                                     "dados/promissoria.pdf",
                                     "Probelmas ao imprimir a promissória. "};
const ModoDocumento kModoEndereco{"ENDERECO", "dados/endereco.ini", "endereco.xml",
                                  "dados/endereco.pdf", "Probelmas ao imprimir enderecos. "};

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
    QFile modelo(QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/") + QLatin1String(modo.modelo));
    if (!modelo.open(QIODevice::ReadOnly)) {
        qFatal("default template %s missing", modo.modelo);
    }
    pasta.gravar(QStringLiteral("dados/") + QLatin1String(modo.modelo), modelo.readAll());
}

QString textoPdf(const QString& caminho) {
    if (!QFile::exists(caminho)) {
        return QString();
    }
    return QString::fromUtf8(saidaDe(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), caminho, QStringLiteral("-")}));
}

int paginasPdf(const QString& caminho) {
    const QString info = QString::fromUtf8(saidaDe(QStringLiteral("pdfinfo"), {caminho}));
    const QRegularExpressionMatch paginas =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return paginas.hasMatch() ? paginas.captured(1).toInt() : 0;
}
