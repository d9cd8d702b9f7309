/*
 * Paints a search result in two passes: the style draws the row with its text cleared, then the
 * pieces of text are drawn over it from left to right. trechosQueCabem reads the pieces from the
 * item's roles and shortens them to the width it is given. paint passes it the same font metrics
 * it later advances by, so the pieces line up with the widths calculated.
 */
#include "viewer/delegado_achado_pdf.h"

#include <QApplication>
#include <QPainter>

namespace {

struct Trecho {
    QString texto;
    bool negrito = false;
};

// The parts as they fit in largura pixels: the page and the hit whole
// where possible, the words before cut from the left and those after from
// the right, the words after taking at most half of what is left.
QList<Trecho> trechosQueCabem(const QModelIndex& indice, const QFontMetrics& normal,
                              const QFontMetrics& negrito, int largura) {
    const QString pagina = indice.data(kPapelPagina).toString();
    const QString antes = indice.data(kPapelAntes).toString();
    const QString achado = indice.data(kPapelAchado).toString();
    const QString depois = indice.data(kPapelDepois).toString();
    const int resto =
        largura - normal.horizontalAdvance(pagina) - negrito.horizontalAdvance(achado);
    // No room for context: the page label comes first and the hit gets what remains, held at zero
    // because the label alone may be wider than the area.
    if (resto <= 0) {
        return {{normal.elidedText(pagina, Qt::ElideRight, largura), false},
                {negrito.elidedText(achado, Qt::ElideRight,
                                    qMax(0, largura - normal.horizontalAdvance(pagina))),
                 true}};
    }
    // With resto 200, antes 150 and depois 180, each side gets 100. If antes needs just 30, depois
    // may take 170; if depois needs just 50, antes gets the other 150.
    const int larguraDepois = qMin(normal.horizontalAdvance(depois),
                                   qMax(resto / 2, resto - normal.horizontalAdvance(antes)));
    return {{pagina, false},
            {normal.elidedText(antes, Qt::ElideLeft, resto - larguraDepois), false},
            {achado, true},
            {normal.elidedText(depois, Qt::ElideRight, larguraDepois), false}};
}

}  // namespace

void DelegadoAchadoPdf::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opcao = option;
    initStyleOption(&opcao, index);
    // The style draws the background and the selection, without the text.
    opcao.text.clear();
    const QWidget* widget = option.widget;
    QStyle* estilo = widget != nullptr ? widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, widget);

    const QRect area =
        estilo->subElementRect(QStyle::SE_ItemViewItemText, &opcao, widget).adjusted(2, 0, -2, 0);
    QFont negrito = opcao.font;
    negrito.setBold(true);
    const QFontMetrics medidaNormal(opcao.font);
    const QFontMetrics medidaNegrito(negrito);
    const bool selecionado = (opcao.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setPen(opcao.palette.color(QPalette::Active,
                                        selecionado ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(area);
    int x = area.left();
    for (const Trecho& trecho : trechosQueCabem(index, medidaNormal, medidaNegrito, area.width())) {
        const QFontMetrics& medida = trecho.negrito ? medidaNegrito : medidaNormal;
        painter->setFont(trecho.negrito ? negrito : opcao.font);
        painter->drawText(QRect(x, area.top(), area.right() - x + 1, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, trecho.texto);
        // Measured on the shortened text in the font just used, so the next piece starts where
        // this one ends.
        x += medida.horizontalAdvance(trecho.texto);
    }
    painter->restore();
}
