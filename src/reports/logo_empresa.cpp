#include "reports/logo_empresa.h"

#include <QFile>
#include <QFileInfo>

#include "common/argumentos.h"
#include "common/diversos.h"
#include "common/erros.h"
#include "reports/dtm_relato.h"

QString vgLogoEmpresa;

namespace {

bool ehBitmap(const QString& caminho, ComparacaoBmp comparacao) {
    const QString extensao = extensaoArquivo(caminho);
    if (comparacao == ComparacaoBmp::exata) {
        return extensao == QLatin1String(".bmp");
    }
    return maiusculasAscii(extensao) == QLatin1String(".BMP");
}

// The whole file, or an empty array when it cannot be read.
QByteArray lerBytes(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return arquivo.readAll();
}

}  // namespace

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

std::optional<QByteArray> lerLogoEmpresa(const QString& caminho, ComparacaoBmp comparacao) {
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        return std::nullopt;
    }
    if (ehBitmap(caminho, comparacao)) {
        return lerBytes(caminho);
    }
    try {
        const QString convertido = jpgParaBmp(caminho, QString::fromLatin1(kLogoConvertido));
        return convertido.isEmpty() ? QByteArray() : lerBytes(convertido);
    } catch (const Erro&) {
        return QByteArray();  // a logo that cannot be converted leaves the field empty
    }
}

void carregarLogoEmpresa(const QString& caminho, ComparacaoBmp comparacao) {
    const std::optional<QByteArray> logo = lerLogoEmpresa(caminho, comparacao);
    if (!logo) {
        return;
    }
    engine::Dataset& cds_logo = dtm_relato().cds_logo;
    const QString campo = QStringLiteral("logo_empresa");
    cds_logo.append();
    if (logo->isEmpty()) {
        cds_logo.clearField(campo);
    } else {
        cds_logo.setBytes(campo, *logo);
    }
    cds_logo.post();
}
