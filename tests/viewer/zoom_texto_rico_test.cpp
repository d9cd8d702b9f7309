// Zooming a rich-text report scales its explicit font sizes from the sizes
// as read, so going out and back returns exactly to them.
#include "viewer/zoom_texto_rico.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "viewer/rtf/rtf_reader.h"

namespace {

// Point sizes of the fragments, in document order.
QList<double> tamanhos(const QTextDocument& documento) {
    QList<double> lista;
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            lista.append(it.fragment().charFormat().fontPointSize());
        }
    }
    return lista;
}

TEST(ZoomTextoRicoTest, ExplicitSizesFollowTheZoomAndReturnExactly) {
    const auto documento = lerRtf(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs48 Titulo\\par\\fs20 corpo "
        "{\\b negrito}\\par}");
    const QList<double> lidos = tamanhos(*documento);
    ASSERT_EQ(lidos, (QList<double>{24, 10, 10}));
    aplicarZoomTextoRico(*documento, 200);
    EXPECT_EQ(tamanhos(*documento), (QList<double>{48, 20, 20}));
    aplicarZoomTextoRico(*documento, 40);
    EXPECT_EQ(tamanhos(*documento), (QList<double>{9.6, 4, 4}));
    aplicarZoomTextoRico(*documento, 10);
    EXPECT_EQ(tamanhos(*documento), (QList<double>{2.4, 1, 1}));
    aplicarZoomTextoRico(*documento, 100);
    EXPECT_EQ(tamanhos(*documento), lidos);
    EXPECT_EQ(documento->toPlainText().trimmed(), QStringLiteral("Titulo\ncorpo negrito"));
}

}  // namespace
