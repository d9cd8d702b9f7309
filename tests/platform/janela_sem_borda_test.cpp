/*
 * Builds a title panel with its close button on a bare QWidget and checks the button's size and
 * picture and the panel's colour.
 */
#include "platform/janela_sem_borda.h"

#include <gtest/gtest.h>

#include <QToolButton>

TEST(JanelaSemBordaTest, CloseButtonHasItsPictureAndSize) {
    QWidget janela;
    QFrame* titulo = novoPainel(&janela, kCorPainelTitulo, QFrame::Raised, "pnlTop");
    QToolButton* fechar = novoBotaoFechar(titulo, "sbtnClose");
    EXPECT_EQ(fechar->size(), QSize(41, 37));
    EXPECT_FALSE(fechar->icon().pixmap(24, 24).isNull());
    EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(75, 97, 111));
}
