/*
 * Checks the conversion of a JPEG into a BMP file in the fixture's scratch folder, for both the
 * written image and the returned name, and how failures of reading and of saving differ.
 */
#include "common/imagens.h"

#include <gtest/gtest.h>

#include <QImage>

#include "base/erros.h"
#include "support/na_pasta_temporaria.h"

using ImagensTest = NaPastaTemporaria;

TEST_F(ImagensTest, JpgParaBmpConvertsARealJpeg) {
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(QColor(200, 30, 30));
    ASSERT_TRUE(imagem.save(pasta_.caminho(QStringLiteral("logo.jpg")), "JPEG"));
    // The extension passed in is replaced for the file on disk only: ./l.jpg is returned, l.bmp is
    // written.
    EXPECT_EQ(jpgParaBmp(QStringLiteral("logo.jpg"), QStringLiteral("./l.jpg")),
              QStringLiteral("./l.jpg"));
    const QImage bmp(pasta_.caminho(QStringLiteral("l.bmp")), "BMP");
    EXPECT_EQ(bmp.size(), QSize(40, 20));
    // BM is the signature that opens a BMP file, so a JPEG saved under the new name would fail
    // here.
    EXPECT_TRUE(pasta_.ler(QStringLiteral("l.bmp")).startsWith("BM"));
}

TEST_F(ImagensTest, JpgParaBmpRaisesOnATextFileAndReturnsEmptyWhenSavingFails) {
    pasta_.gravar(QStringLiteral("nao.jpg"), "isto nao e uma imagem");
    EXPECT_THROW(jpgParaBmp(QStringLiteral("nao.jpg"), QStringLiteral("l.bmp")), ErroImagem);
    EXPECT_THROW(jpgParaBmp(QStringLiteral("falta.jpg"), QStringLiteral("l.bmp")), ErroImagem);

    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(pasta_.caminho(QStringLiteral("ok.jpg")), "JPEG"));
    // The folder in the target doesn't exist, so saving fails after a good decode and no exception
    // is raised.
    EXPECT_EQ(jpgParaBmp(QStringLiteral("ok.jpg"), QStringLiteral("sem/pasta/l.bmp")), QString());
}
