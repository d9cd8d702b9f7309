// Draws an entry of the PDF search list: "Página N: ", the words before the
// hit, the hit in bold, the words after it. Where the list is too narrow,
// the words before give way from their start and those after from their
// end ("…"), so the hit itself stays in sight. The parts come from the
// item's roles below; the item's own text holds the same entry as plain
// text. Main thread.
#pragma once

#include <QStyledItemDelegate>

inline constexpr int kPapelPagina = Qt::UserRole + 1;
inline constexpr int kPapelAntes = Qt::UserRole + 2;
inline constexpr int kPapelAchado = Qt::UserRole + 3;
inline constexpr int kPapelDepois = Qt::UserRole + 4;

class DelegadoAchadoPdf : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
