// The PDF view's highlights: each search hit is painted over its word, on
// whatever page and at whatever zoom and scroll position it is shown.
#include "viewer/visao_pdf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPdfDocument>
#include <QScrollBar>

#include "support/pasta_temporaria.h"
#include "viewer/core/paginas_texto.h"
#include "viewer/pesquisa_pdf.h"

namespace {

// Runs the event loop instead of sleeping, so queued signals, layout and paint events are
// delivered during the wait.
void esperar(int milissegundos) {
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < milissegundos) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Inside the area: some pixels tinted yellow (the highlight) and some dark
// (the word's glyphs under it).
bool destacaPalavra(const QImage& imagem, const QRect& area) {
    int amarelos = 0;
    int escuros = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor cor = imagem.pixelColor(x, y);
            // Blue tells the tint from the page: white (255, 255, 255) passes the red and green
            // tests but fails blue < 170.
            amarelos += cor.red() > 200 && cor.green() > 180 && cor.blue() < 170 ? 1 : 0;
            escuros += cor.lightness() < 150 ? 1 : 0;  // small glyphs blend with the tint
        }
    }
    // Tint alone could lie over a page not rendered yet, and dark pixels alone are an
    // unhighlighted word, so both are required.
    return amarelos > 0 && escuros > 0;
}

TEST(VisaoPdfTest, HighlightsLieOnTheirWordsAtEveryZoomAndScroll) {
    PastaTemporaria pasta;
    QString texto;
    for (int i = 1; i <= 150; ++i) {
        texto += i == 95 ? QStringLiteral("linha 95: palavra alvo aqui\r\n")
                         : QStringLiteral("linha %1: nada\r\n").arg(i);
    }
    const QString pdf = pasta.caminho(QStringLiteral("r.pdf"));
    QString erro;
    ASSERT_GE(exportarTextoPdf(texto, pdf, OpcoesPaginasTexto(), &erro), 3) << erro.toStdString();
    QPdfDocument documento;
    ASSERT_EQ(documento.load(pdf), QPdfDocument::Error::None);
    PesquisaPdf pesquisa;
    QList<AchadoPdf> achados;
    // Hits are appended because they may come in several batches; both connections precede iniciar
    // so that no signal is missed.
    QObject::connect(&pesquisa, &PesquisaPdf::encontrados,
                     [&achados](const QList<AchadoPdf>& novos) { achados += novos; });
    bool concluida = false;
    QObject::connect(&pesquisa, &PesquisaPdf::concluida, [&concluida] { concluida = true; });
    // The query is in capitals while the text has "alvo", so a hit also shows that case is ignored
    // and the document's spelling is reported.
    pesquisa.iniciar(&documento, QStringLiteral("ALVO"));
    QElapsedTimer prazo;
    prazo.start();
    // The deadline turns a search that never finishes into a failed assertion instead of a hang.
    while (!concluida && prazo.elapsed() < 10000) {
        esperar(10);
    }
    ASSERT_TRUE(concluida);
    ASSERT_EQ(achados.size(), 1);
    ASSERT_GT(achados[0].pagina, 0);
    EXPECT_EQ(achados[0].texto, QStringLiteral("alvo"));
    EXPECT_EQ(achados[0].antes, QStringLiteral("linha 95: palavra "));
    EXPECT_EQ(achados[0].depois, QStringLiteral(" aqui"));

    VisaoPdf visao;
    visao.resize(700, 500);
    visao.setPageMode(QPdfView::PageMode::MultiPage);
    visao.setZoomMode(QPdfView::ZoomMode::Custom);
    visao.setDocument(&documento);
    visao.setDestaques(achados);
    visao.show();
    for (const double zoom : {1.0, 0.5, 1.7}) {
        visao.setZoomFactor(zoom);
        esperar(100);
        const QRectF alvo = visao.areaNaVisao(achados[0].pagina, achados[0].retangulos.value(0));
        // Puts the word about 200 pixels below the viewport's top: with alvo.top() at 900, the bar
        // advances by 700.
        visao.verticalScrollBar()->setValue(visao.verticalScrollBar()->value() +
                                            static_cast<int>(alvo.top()) - 200);
        // Scrolling moved the word, so its area is computed again; toAlignedRect rounds outwards
        // to whole pixels.
        const QRect area =
            visao.areaNaVisao(achados[0].pagina, achados[0].retangulos.value(0)).toAlignedRect();
        ASSERT_TRUE(visao.viewport()->rect().contains(area)) << zoom;
        // Pages are rendered in the background: wait for the word to appear.
        QElapsedTimer relogio;
        relogio.start();
        bool destacada = false;
        while (!destacada && relogio.elapsed() < 20000) {
            esperar(50);
            destacada = destacaPalavra(visao.viewport()->grab().toImage(), area);
        }
        EXPECT_TRUE(destacada) << zoom;
    }
    // The page stays rendered at the last zoom, so the check below should now fail for lack of
    // tint, not of glyphs.
    visao.setDestaques({});
    esperar(100);
    const QRect area =
        visao.areaNaVisao(achados[0].pagina, achados[0].retangulos.value(0)).toAlignedRect();
    EXPECT_FALSE(destacaPalavra(visao.viewport()->grab().toImage(), area));
}

}  // namespace
