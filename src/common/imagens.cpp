#include "common/imagens.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "base/erros.h"

QString jpgParaBmp(const QString& origem, const QString& destino) {
    QImageReader leitor(origem, "jpeg");
    QImage imagem = leitor.read();
    if (imagem.isNull()) {
        throw ErroImagem(QStringLiteral("Não foi possível ler a imagem JPEG %1: %2")
                             .arg(origem, leitor.errorString()));
    }
    const QImage bitmap = imagem.convertToFormat(QImage::Format_RGB888);
    const QFileInfo info(destino);
    const QString caminhoBmp =
        info.path() + u'/' + info.completeBaseName() + QStringLiteral(".bmp");
    if (bitmap.isNull() || !bitmap.save(caminhoBmp, "BMP")) {
        return QString();
    }
    return destino;
}
