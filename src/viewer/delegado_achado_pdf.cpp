#include "viewer/delegado_achado_pdf.h"

#include <QApplication>
#include <QPainter>

void DelegadoAchadoPdf::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opcao = option;
    initStyleOption(&opcao, index);
    const QString antes = index.data(kPapelAntes).toString();
    const QString achado = index.data(kPapelAchado).toString();
    const QString depois = index.data(kPapelDepois).toString();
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
    const auto escrever = [&](const QString& texto, const QFont& fonte,
                              const QFontMetrics& medida) {
        const int resta = area.right() - x;
        if (texto.isEmpty() || resta <= 0) {
            return;
        }
        const QString cabe = medida.elidedText(texto, Qt::ElideRight, resta);
        painter->setFont(fonte);
        painter->drawText(QRect(x, area.top(), resta, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, cabe);
        x += medida.horizontalAdvance(cabe);
    };
    escrever(antes, opcao.font, medidaNormal);
    escrever(achado, negrito, medidaNegrito);
    escrever(depois, opcao.font, medidaNormal);
    painter->restore();
}
