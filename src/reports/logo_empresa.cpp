/*
 * Finds the bitmap for a report's logo and records it in a dataset. The extension decides whether
 * the file is used as it is or converted first, and the result has three outcomes that callers
 * must keep apart: no logo, an unusable picture, or a file name.
 */
#include "reports/logo_empresa.h"

#include <QFile>
#include <QFileInfo>

#include "base/erros.h"
#include "common/imagens.h"
#include "common/texto.h"
#include "engine/dataset.h"

namespace {

bool ehBitmap(const QString& caminho, ComparacaoBmp comparacao) {
    const QString extensao = extensaoArquivo(caminho);
    if (comparacao == ComparacaoBmp::exata) {
        return extensao == QLatin1String(".bmp");
    }
    return maiusculasAscii(extensao) == QLatin1String(".BMP");
}

}  // namespace

// Searches from the end, so "a.b/logo" meets the "/" before any dot and gives "", while
// "logo.old.bmp" gives ".bmp".
QString extensaoArquivo(const QString& caminho) {
    for (qsizetype i = caminho.size() - 1; i >= 0; --i) {
        const QChar c = caminho[i];
        if (c == u'.') {
            return caminho.mid(i);
        }
        if (c == u'\\' || c == u'/' || c == u':') {
            break;
        }
    }
    return QString();
}

std::optional<QString> arquivoLogoEmpresa(const QString& caminho, ComparacaoBmp comparacao) {
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        return std::nullopt;
    }
    try {
        // a logo that cannot be read or converted leaves the field empty
        const QString arquivo = ehBitmap(caminho, comparacao)
                                    ? caminho
                                    : jpgParaBmp(caminho, QString::fromLatin1(kLogoConvertido));
        // Opening the file only tests that it can be read now; the handle closes on return and the
        // name alone is passed on.
        QFile legivel(arquivo);
        return !arquivo.isEmpty() && legivel.open(QIODevice::ReadOnly) ? arquivo : QString();
    } catch (const Erro&) {
        return QString();
    }
}

void carregarLogoEmpresa(engine::Dataset& cds_logo, const QString& caminho,
                         ComparacaoBmp comparacao) {
    const std::optional<QString> logo = arquivoLogoEmpresa(caminho, comparacao);
    if (!logo) {
        return;
    }
    const QString campo = QStringLiteral("logo_empresa");
    cds_logo.append();
    // An empty name still adds a record, with the field cleared; only nullopt adds none.
    if (logo->isEmpty()) {
        cds_logo.clearField(campo);
    } else {
        cds_logo.setFile(campo, *logo);
    }
    cds_logo.post();
}
