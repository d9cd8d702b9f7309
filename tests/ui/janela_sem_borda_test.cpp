/*
 * Checks the panel, close button and centring helpers on throwaway widgets: first fixed size and
 * colour, then the pixels the button paints, then the position of a 221 by 165 window.
 */
#include "ui/janela_sem_borda.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QToolButton>

TEST(JanelaSemBordaTest, CloseButtonHasItsPictureAndSize) {
    QWidget janela;
    QFrame* titulo = novoPainel(&janela, kCorPainelTitulo, QFrame::Raised, "pnlTop");
    QToolButton* fechar = novoBotaoFechar(titulo, "sbtnClose");
    EXPECT_EQ(fechar->size(), QSize(41, 37));
    EXPECT_FALSE(fechar->icon().pixmap(24, 24).isNull());
    EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(75, 97, 111));
}

// The cross must stay visible when the mouse is over the button.
TEST(JanelaSemBordaTest, CloseButtonCrossStaysVisibleUnderTheMouse) {
    QWidget janela;
    janela.resize(100, 43);
    QFrame* titulo = novoPainel(&janela, kCorPainelTitulo, QFrame::Raised, "pnlTop");
    titulo->setGeometry(0, 0, 100, 43);
    QToolButton* fechar = novoBotaoFechar(titulo, "sbtnClose");
    janela.show();
    for (bool sobMouse : {false, true}) {
        // Both looks are painted in one run: the style reads this attribute as hover, whatever the
        // real pointer does.
        fechar->setAttribute(Qt::WA_UnderMouse, sobMouse);
        const QImage imagem = fechar->grab().toImage();
        const int fundo = qGray(imagem.pixel(2, 2));
        // The corner pixel gives the background and the middle pixel the cross; with a background
        // of 100 the middle must be above 160.
        const int cruz = qGray(imagem.pixel(imagem.width() / 2, imagem.height() / 2));
        EXPECT_LT(fundo, 170) << "sob o mouse: " << sobMouse;
        EXPECT_GT(cruz - fundo, 60) << "sob o mouse: " << sobMouse;
    }
}

TEST(JanelaSemBordaTest, WindowIsCentredOnItsScreen) {
    QWidget janela;
    janela.resize(221, 165);
    centralizarNaTela(&janela);
    const QRect tela = janela.screen()->availableGeometry();
    // Integer centres of odd and even widths can differ by one, hence the tolerance.
    EXPECT_LE(qAbs(janela.geometry().center().x() - tela.center().x()), 1);
    EXPECT_LE(qAbs(janela.geometry().center().y() - tela.center().y()), 1);
}
