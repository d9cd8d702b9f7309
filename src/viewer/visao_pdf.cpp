/*
 * Extends the PDF view with search highlights, a zoom that keeps its centre and a signal for the
 * page shown. All of it rests on a recomputed page layout, which must match the one the base class
 * draws. Three coordinate systems meet here: points within a page, pixels within the whole
 * scrolled document, and pixels within the viewport, which are document pixels less the scroll bar
 * values. Scrolling and resizing report page changes, and painting lays the highlights over the
 * finished pages.
 */
#include "viewer/visao_pdf.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

const QColor kCorDestaque(255, 230, 0, 110);
const QColor kCorEscolhido(255, 110, 0, 150);
const QColor kBordaEscolhido(200, 70, 0);

// Pixels a PDF point takes at zoom 1.
double resolucaoDaTela() {
    // At 96 dots per inch a point takes 96 / 72 = 1.33 pixels; the same density is assumed when
    // there is no screen.
    const QScreen* tela = QGuiApplication::primaryScreen();
    return (tela != nullptr ? tela->logicalDotsPerInch() : 96.0) / 72.0;
}

QSize tamanhoDaPagina(const QPdfDocument& documento, int page, double escala) {
    return QSizeF(documento.pagePointSize(page) * escala).toSize();
}

// Puts the bar at valor, within its range.
void rolar(QScrollBar* barra, double valor) {
    barra->setValue(qBound(barra->minimum(), qRound(valor), barra->maximum()));
}

}  // namespace

VisaoPdf::VisaoPdf(QWidget* parent) : QPdfView(parent) {}

void VisaoPdf::setDestaques(const QList<AchadoPdf>& destaques) {
    destaques_ = destaques;
    // The old index would point into the replaced list, so the choice is dropped.
    escolhido_ = -1;
    viewport()->update();
}

void VisaoPdf::adicionarDestaques(const QList<AchadoPdf>& destaques) {
    // Appending leaves earlier indexes as they were, so the chosen highlight stays chosen while
    // more results come in.
    destaques_ += destaques;
    viewport()->update();
}

void VisaoPdf::escolherDestaque(int indice) {
    // An index out of range clears the choice, so escolhido_ is either -1 or a valid position in
    // the list.
    escolhido_ = indice >= 0 && indice < destaques_.size() ? indice : -1;
    if (escolhido_ >= 0) {
        const AchadoPdf& achado = destaques_[escolhido_];
        // A match may span several lines; the union of its rectangles is what gets scrolled into
        // view. The empty starting rectangle adds nothing to the union.
        QRectF area;
        for (const QRectF& retangulo : achado.retangulos) {
            area = area.united(retangulo);
        }
        mostrarArea(achado.pagina, area);
    }
    viewport()->update();
}

double VisaoPdf::escala() const {
    return resolucaoDaTela() * zoomFactor();
}

// The layout QPdfView uses in multi-page mode with a custom zoom.
QList<QRect> VisaoPdf::geometriasDasPaginas() const {
    QList<QRect> paginas;
    const QPdfDocument* documento = document();
    if (documento == nullptr) {
        return paginas;
    }
    const double pixels = escala();
    const QMargins margens = documentMargins();
    int larguraTotal = 0;
    for (int p = 0; p < documento->pageCount(); ++p) {
        // Sizes come first and positions in a second pass, since centring needs the width of the
        // widest page.
        paginas.append(QRect(QPoint(), tamanhoDaPagina(*documento, p, pixels)));
        larguraTotal = std::max(larguraTotal, paginas.last().width());
    }
    larguraTotal += margens.left() + margens.right();
    int y = margens.top();
    for (QRect& pagina : paginas) {
        // Each page is centred in the wider of viewport and content. With pages 600 and 400 wide,
        // margins of 6 on each side and a viewport of 800, their left edges are at 100 and 200.
        pagina.moveTopLeft(
            QPoint((std::max(larguraTotal, viewport()->width()) - pagina.width()) / 2, y));
        y += pagina.height() + pageSpacing();
    }
    return paginas;
}

QRectF VisaoPdf::areaNaVisao(int page, const QRectF& retanguloPontos) const {
    const QList<QRect> paginas = geometriasDasPaginas();
    // A page out of range gives a null rectangle, which mostrarArea takes as nothing to show.
    if (page < 0 || page >= paginas.size()) {
        return {};
    }
    const double pixels = escala();
    const QPointF deslocamento(paginas[page].left() - horizontalScrollBar()->value(),
                               paginas[page].top() - verticalScrollBar()->value());
    return {deslocamento + retanguloPontos.topLeft() * pixels, retanguloPontos.size() * pixels};
}

int VisaoPdf::paginaMostrada() const {
    return pontoNoCentro().pagina;
}

// The page under the centre of the view (the nearest one when the centre
// falls between two pages) and the point of it there.
VisaoPdf::PontoNaPagina VisaoPdf::pontoNoCentro() const {
    const QList<QRect> paginas = geometriasDasPaginas();
    if (paginas.isEmpty()) {
        return {};
    }
    const QPointF centro(horizontalScrollBar()->value() + viewport()->width() / 2.0,
                         verticalScrollBar()->value() + viewport()->height() / 2.0);
    int escolhida = 0;
    double menor = std::numeric_limits<double>::max();
    for (int p = 0; p < paginas.size(); ++p) {
        // Only the vertical distance counts, and it is zero inside a page. The strict comparison
        // below keeps the earlier page on a tie.
        const double distancia = centro.y() < paginas[p].top() ? paginas[p].top() - centro.y()
                                 : centro.y() > paginas[p].bottom()
                                     ? centro.y() - paginas[p].bottom()
                                     : 0.0;
        if (distancia < menor) {
            menor = distancia;
            escolhida = p;
        }
    }
    // Dividing by the scale turns pixels into points, so the result still names the same spot
    // after the zoom changes. It may lie outside the page when the centre is in a gap or margin.
    return {escolhida, (centro - QPointF(paginas[escolhida].topLeft())) / escala()};
}

void VisaoPdf::levarAoCentro(const PontoNaPagina& ponto) {
    const QList<QRect> paginas = geometriasDasPaginas();
    if (ponto.pagina < 0 || ponto.pagina >= paginas.size()) {
        return;
    }
    // The reverse of pontoNoCentro, using the layout at the present zoom. Near the edges of the
    // document the bars stop at their limits and the point ends up off centre.
    const QPointF alvo = QPointF(paginas[ponto.pagina].topLeft()) + ponto.pontos * escala();
    rolar(horizontalScrollBar(), alvo.x() - viewport()->width() / 2.0);
    rolar(verticalScrollBar(), alvo.y() - viewport()->height() / 2.0);
}

void VisaoPdf::setZoomPercentual(int percentual) {
    // Must be read before setZoomFactor, because the layout and the scale both follow the zoom
    // factor.
    const PontoNaPagina centro = pontoNoCentro();
    zoomPercentual_ = percentual;
    setZoomFactor(percentual / 100.0);
    levarAoCentro(centro);
    // Scroll bars that come or go with the new size change the viewport a
    // moment later: centre again then.
    QTimer::singleShot(0, this, [this, centro, percentual] {
        if (zoomPercentual_ == percentual) {
            levarAoCentro(centro);
        }
    });
}

// Centres the area in the view when it is not wholly shown (or shows its
// top left when it is larger than the view).
void VisaoPdf::mostrarArea(int page, const QRectF& retanguloPontos) {
    const QRectF area = areaNaVisao(page, retanguloPontos);
    // A null area covers both a bad page and a match without rectangles.
    if (area.isNull() || QRectF(viewport()->rect()).contains(area)) {
        return;
    }
    // The area is relative to the viewport, while scroll bars take document positions, so the
    // scroll offset is added back.
    const QPointF emDocumento =
        area.center() + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // An area 300 wide centred at 1000 in a viewport of 800 scrolls to 600, putting it in the
    // middle. One 1000 wide scrolls to 500, its left edge. Height is treated separately in the
    // same way.
    const double x = area.width() < viewport()->width()
                         ? emDocumento.x() - viewport()->width() / 2.0
                         : emDocumento.x() - area.width() / 2.0;
    const double y = area.height() < viewport()->height()
                         ? emDocumento.y() - viewport()->height() / 2.0
                         : emDocumento.y() - area.height() / 2.0;
    rolar(horizontalScrollBar(), x);
    rolar(verticalScrollBar(), y);
}

bool VisaoPdf::escolhidoVisivel() const {
    if (escolhido_ < 0) {
        return false;
    }
    const AchadoPdf& achado = destaques_[escolhido_];
    const QRectF visivel = viewport()->rect();
    for (const QRectF& retangulo : achado.retangulos) {
        // One rectangle partly outside the viewport is enough to answer no.
        if (!visivel.contains(areaNaVisao(achado.pagina, retangulo))) {
            return false;
        }
    }
    // Without rectangles the loop proves nothing, so such a match counts as not visible.
    return !achado.retangulos.isEmpty();
}

void VisaoPdf::avisarPagina() {
    const int pagina = paginaMostrada();
    // Scrolling calls this very often; the last page announced is remembered so that the signal
    // goes out only on a change.
    if (pagina != paginaAvisada_) {
        paginaAvisada_ = pagina;
        Q_EMIT paginaMostradaMudou(pagina);
    }
}

void VisaoPdf::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so the page is worked out after it has handled the new size.
    QPdfView::resizeEvent(event);
    avisarPagina();
}

void VisaoPdf::scrollContentsBy(int dx, int dy) {
    QPdfView::scrollContentsBy(dx, dy);
    avisarPagina();
}

void VisaoPdf::paintEvent(QPaintEvent* event) {
    QPdfView::paintEvent(event);
    // Reset before the early return, so the count reported is that of the latest paint even when
    // nothing is drawn.
    destaquesPintados_ = 0;
    // The computed layout holds only for multi-page mode; in another mode the highlights would
    // land in the wrong places.
    if (destaques_.isEmpty() || document() == nullptr || pageMode() != PageMode::MultiPage) {
        return;
    }
    const QList<QRect> paginas = geometriasDasPaginas();
    const double pixels = escala();
    const QPointF rolagem(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Created after the base class has painted, which puts the highlights on top; two painters
    // cannot be active on the viewport at once.
    QPainter pintor(viewport());
    const QRectF visivel = viewport()->rect();
    for (qsizetype i = 0; i < destaques_.size(); ++i) {
        const AchadoPdf& achado = destaques_[i];
        if (achado.pagina < 0 || achado.pagina >= paginas.size()) {
            continue;
        }
        const QPointF origem = QPointF(paginas[achado.pagina].topLeft()) - rolagem;
        for (const QRectF& retangulo : achado.retangulos) {
            const QRectF area(origem + retangulo.topLeft() * pixels, retangulo.size() * pixels);
            // Rectangles scrolled out of view are neither drawn nor counted.
            if (!area.intersects(visivel)) {
                continue;
            }
            if (i == escolhido_) {
                pintor.fillRect(area, kCorEscolhido);
                pintor.setPen(QPen(kBordaEscolhido, 1.5));
                // The border is drawn one pixel outside the fill, so it frames the text instead of
                // covering its edge.
                pintor.drawRect(area.adjusted(-1, -1, 1, 1));
            } else {
                pintor.fillRect(area, kCorDestaque);
            }
            ++destaquesPintados_;
        }
    }
}

void VisaoPdf::addUnattendedState(platform::StateFields& fields) const {
    const int pagina = paginaMostrada();
    fields.append({QStringLiteral("zoom"), QString::number(zoomPercentual_)});
    // Pages and the chosen highlight are reported counting from 1, so a chosen value of 0 means
    // none.
    fields.append({QStringLiteral("page"), QString::number(pagina + 1)});
    fields.append({QStringLiteral("pages"),
                   QString::number(document() != nullptr ? document()->pageCount() : 0)});
    fields.append({QStringLiteral("highlights"), QString::number(destaques_.size())});
    fields.append({QStringLiteral("painted"), QString::number(destaquesPintados_)});
    fields.append({QStringLiteral("chosen"), QString::number(escolhido_ + 1)});
    fields.append({QStringLiteral("chosenshown"),
                   escolhidoVisivel() ? QStringLiteral("1") : QStringLiteral("0")});
}
