// The PDF file structure with its streams deflated on a second thread: every
// stream is written whole and in its place, whatever order objects come in.
#include "engine/pdf_file.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "motor_teste.h"
#include "support/pasta_temporaria.h"

namespace {

// Pseudo-random bytes deflate barely shrinks: a stream larger than any buffer.
QByteArray bytesVariados(qsizetype tamanho, quint32 semente = 12345) {
    QByteArray bytes(tamanho, Qt::Uninitialized);
    quint32 estado = semente;
    for (char& byte : bytes) {
        estado = estado * 1103515245u + 12345u;
        byte = static_cast<char>(estado >> 24);
    }
    return bytes;
}

// The data of stream object numero as the file holds it, inflated when its
// dictionary says FlateDecode.
QByteArray fluxoDoObjeto(const QByteArray& pdf, int numero) {
    const QByteArray inicio = "\n" + QByteArray::number(numero) + " 0 obj\n<<";
    const qsizetype objeto = pdf.indexOf(inicio);
    if (objeto < 0) {
        return "(objeto ausente)";
    }
    const qsizetype fimDicionario = pdf.indexOf(">>\nstream\n", objeto);
    const QByteArray dicionario = pdf.mid(objeto, fimDicionario - objeto);
    const qsizetype comprimento = dicionario.mid(dicionario.indexOf("/Length ") + 8).toLongLong();
    const QByteArray bytes = pdf.mid(fimDicionario + 10, comprimento);
    if (!dicionario.contains("/FlateDecode")) {
        return bytes;
    }
    // qUncompress wants the inflated size first, big-endian (it takes any
    // size at least as large).
    QByteArray comTamanho(4, '\0');
    comTamanho[0] = 0x7f;
    return qUncompress(comTamanho + bytes);
}

TEST(PdfFileTest, StreamsReadBackWholeWhateverTheOrderOfObjects) {
    QByteArray pdf;
    QBuffer dispositivo(&pdf);
    dispositivo.open(QIODevice::WriteOnly);
    std::vector<QByteArray> dados = {QByteArray(), QByteArray("BT /F0 9 Tf ET"),
                                     bytesVariados(3 << 20), QByteArray(70000, 'x')};
    // Pages of every size, deflated a batch at a time: each comes back in its place.
    for (quint32 i = 0; i < 90; ++i) {
        dados.push_back(bytesVariados(static_cast<qsizetype>(i * i * 7 % 40000), i));
    }
    {
        engine::PdfFile arquivo(dispositivo);
        const int catalogo = arquivo.reserve();
        const int info = arquivo.reserve();
        const int paginas = arquivo.reserve();
        std::vector<int> fluxos;
        for (size_t i = 0; i < dados.size(); ++i) {
            fluxos.push_back(arquivo.reserve());
            arquivo.writeStream(fluxos.back(), "/Tipo " + QByteArray::number(int(i)), dados[i],
                                /*compress=*/i != 3);
            arquivo.writeObject(arquivo.reserve(),
                                "<</Depois " + QByteArray::number(int(i)) + ">>");
        }
        arquivo.writeObject(catalogo,
                            "<</Type/Catalog/Pages " + QByteArray::number(paginas) + " 0 R>>");
        arquivo.writeObject(paginas, "<</Type/Pages/Kids[]/Count 0>>");
        arquivo.writeObject(info, "<<>>");
        ASSERT_TRUE(arquivo.finish(catalogo, info, QByteArray(16, 'i')))
            << arquivo.errorString().toStdString();
    }
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("f.pdf"), pdf);
    // qpdf reads every object through the cross-reference table and inflates
    // every stream; the check fails on a wrong offset, length or zlib stream.
    const teste::Saida verificacao =
        teste::executar(QStringLiteral("qpdf"),
                        {QStringLiteral("--check"), pasta.caminho(QStringLiteral("f.pdf"))});
    EXPECT_EQ(verificacao.status, 0) << verificacao.texto.toStdString();
    for (size_t i = 0; i < dados.size(); ++i) {
        EXPECT_TRUE(fluxoDoObjeto(pdf, 4 + 2 * static_cast<int>(i)) == dados[i]) << i;
    }
    // The empty stream is stored as it is: nothing to inflate.
    EXPECT_TRUE(pdf.contains("<</Tipo 0/Length 0>>"));
}

TEST(PdfFileTest, AFileDroppedWithAStreamInFlightEndsCleanly) {
    QByteArray pdf;
    QBuffer dispositivo(&pdf);
    dispositivo.open(QIODevice::WriteOnly);
    engine::PdfFile arquivo(dispositivo);
    arquivo.writeStream(arquivo.reserve(), {}, bytesVariados(8 << 20));
}

// Every coordinate of a page goes through this: thousandths rounded half
// away from zero, no trailing zeros, no exponent, never "-0".
TEST(PdfFileTest, NumbersHaveAtMostThreeDecimalsAndNoExponent) {
    const struct {
        double value;
        const char* text;
    } casos[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-0.0004, "0"},
        {0.0005, "0.001"},
        {-0.0005, "-0.001"},
        {12.0, "12"},
        {0.5, "0.5"},
        {0.05, "0.05"},
        {0.007, "0.007"},
        {-3.125, "-3.125"},
        {841.8898, "841.89"},
        {595.2756, "595.276"},
        {1e-9, "0"},
        {999.9996, "1000"},
        {123456789.0123, "123456789.012"},
        {1e13, "10000000000000"},
        {-2.5e14, "-250000000000000"},
    };
    for (const auto& caso : casos) {
        QByteArray bytes;
        engine::appendNumber(bytes, caso.value);
        std::string texto;
        engine::appendNumber(texto, caso.value);
        EXPECT_EQ(bytes, caso.text) << caso.value;
        EXPECT_EQ(texto, caso.text) << caso.value;
    }
}

}  // namespace
