// The viewer's PDF view gtPDFRelatorio: Qt's QPdfView with the search hits
// painted over the pages in a translucent yellow and the chosen hit in a
// stronger orange, which the Qt 6.4 view cannot do itself. The hit
// rectangles (in page points) are placed with the view's own page layout:
// pages one under the other, centred across the viewport, sized by the zoom
// factor at the screen's logical resolution. Zooming keeps the point at the
// centre of the view where it was; the page shown is the one at the centre.
// Owned by the viewer window; main thread.
#pragma once

#include <QList>
#include <QPdfView>

#include "platform/unattended_state.h"
#include "viewer/pesquisa_pdf.h"

class VisaoPdf : public QPdfView, public platform::UnattendedState {
    Q_OBJECT

  public:
    explicit VisaoPdf(QWidget* parent = nullptr);

    // The hits to highlight; an empty list clears them (and the chosen one).
    void setDestaques(const QList<AchadoPdf>& destaques);
    void adicionarDestaques(const QList<AchadoPdf>& destaques);
    // Draws hit indice (into the list given) in the stronger colour and
    // scrolls so that it is in view; -1 chooses none.
    void escolherDestaque(int indice);
    int destaqueEscolhido() const { return escolhido_; }

    // The zoom in percent; the point at the centre of the view stays there.
    void setZoomPercentual(int percentual);
    int zoomPercentual() const { return zoomPercentual_; }

    // The page (from 0) at the centre of the view, or the nearest one; -1
    // without a document.
    int paginaMostrada() const;

    // Where a rectangle of page (in points) is drawn, in viewport pixels.
    QRectF areaNaVisao(int page, const QRectF& retanguloPontos) const;

    void addUnattendedState(platform::StateFields& fields) const override;

  Q_SIGNALS:
    // The page at the centre of the view changed (from 0).
    void paginaMostradaMudou(int pagina);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    struct PontoNaPagina {
        int pagina = -1;
        QPointF pontos;  // on the page, in points
    };

    QList<QRect> geometriasDasPaginas() const;  // in document pixels
    double escala() const;                      // pixels a point takes now
    PontoNaPagina pontoNoCentro() const;
    void levarAoCentro(const PontoNaPagina& ponto);
    void mostrarArea(int page, const QRectF& retanguloPontos);
    bool escolhidoVisivel() const;
    void avisarPagina();

    QList<AchadoPdf> destaques_;
    int escolhido_ = -1;
    int zoomPercentual_ = 100;
    int paginaAvisada_ = -1;
    int destaquesPintados_ = 0;  // hit rectangles drawn by the last paint
};
