#include "viewer/visao_pdf.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QScreen>
#include <QScrollBar>

namespace {

// Pixels a PDF point takes at zoom 1.
double resolucaoDaTela() {
    const QScreen* tela = QGuiApplication::primaryScreen();
    return (tela != nullptr ? tela->logicalDotsPerInch() : 96.0) / 72.0;
}

QSize tamanhoDaPagina(const QPdfDocument& documento, int page, double escala) {
    return QSizeF(documento.pagePointSize(page) * escala).toSize();
}

}  // namespace

VisaoPdf::VisaoPdf(QWidget* parent) : QPdfView(parent) {}

void VisaoPdf::setDestaques(const QList<QPdfLink>& destaques) {
    destaques_ = destaques;
    viewport()->update();
}

// The layout QPdfView uses in multi-page mode with a custom zoom.
QRect VisaoPdf::geometriaDaPagina(int page) const {
    const QPdfDocument* documento = document();
    const double escala = resolucaoDaTela() * zoomFactor();
    const QMargins margens = documentMargins();
    int larguraTotal = 0;
    int y = margens.top();
    QSize tamanho;
    for (int p = 0; p < documento->pageCount(); ++p) {
        const QSize pagina = tamanhoDaPagina(*documento, p, escala);
        larguraTotal = std::max(larguraTotal, pagina.width());
        if (p < page) {
            y += pagina.height() + pageSpacing();
        } else if (p == page) {
            tamanho = pagina;
        }
    }
    larguraTotal += margens.left() + margens.right();
    const int x = (std::max(larguraTotal, viewport()->width()) - tamanho.width()) / 2;
    return {QPoint(x, y), tamanho};
}

QRectF VisaoPdf::areaNaVisao(int page, const QRectF& retanguloPontos) const {
    const double escala = resolucaoDaTela() * zoomFactor();
    const QRect pagina = geometriaDaPagina(page);
    const QPointF deslocamento(pagina.left() - horizontalScrollBar()->value(),
                               pagina.top() - verticalScrollBar()->value());
    return {deslocamento + retanguloPontos.topLeft() * escala, retanguloPontos.size() * escala};
}

void VisaoPdf::paintEvent(QPaintEvent* event) {
    QPdfView::paintEvent(event);
    destaquesPintados_ = 0;
    if (destaques_.isEmpty() || document() == nullptr || pageMode() != PageMode::MultiPage) {
        return;
    }
    QPainter pintor(viewport());
    const QRectF visivel = viewport()->rect();
    for (const QPdfLink& achado : destaques_) {
        for (const QRectF& retangulo : achado.rectangles()) {
            const QRectF area = areaNaVisao(achado.page(), retangulo);
            if (area.intersects(visivel)) {
                pintor.fillRect(area, QColor(255, 230, 0, 110));
                ++destaquesPintados_;
            }
        }
    }
}

void VisaoPdf::addUnattendedState(platform::StateFields& fields) const {
    fields.append({QStringLiteral("highlights"), QString::number(destaques_.size())});
    fields.append({QStringLiteral("painted"), QString::number(destaquesPintados_)});
}
