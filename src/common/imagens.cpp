#include "common/imagens.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "base/erros.h"
#include "platform/replace_file.h"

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
    // Encoded in memory, then put in place whole: a link standing at the
    // bitmap's name is replaced, never written through.
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QString motivo;
    if (bitmap.isNull() || !bitmap.save(&memoria, "BMP") ||
        !platform::replaceFile(caminhoBmp, bytes, &motivo)) {
        return QString();
    }
    return destino;
}
