// Draws an entry of the PDF search list: "Página N: ", the words before the
// hit, the hit in bold, the words after it, cut with "…" where the list is
// too narrow. The parts come from the item's roles below; the item's own
// text holds the same entry as plain text. Main thread.
#pragma once

#include <QStyledItemDelegate>

inline constexpr int kPapelAntes = Qt::UserRole + 1;
inline constexpr int kPapelAchado = Qt::UserRole + 2;
inline constexpr int kPapelDepois = Qt::UserRole + 3;

class DelegadoAchadoPdf : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
