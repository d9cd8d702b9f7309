// The look every small job window shares (the waiting window, the FTP and
// SMS windows): borderless, a title panel in RGB (75, 97, 111) over a body
// in RGB (23, 45, 58), a flat close button at the title's right end, and
// dragging by the title panel or its label. Main thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QObject>
#include <QSize>
#include <QString>

class QLabel;
class QToolButton;

inline const QColor kCorPainelTitulo(75, 97, 111);
inline const QColor kCorCorpoJanela(23, 45, 58);
inline constexpr int kAlturaPainelTitulo = 43;

// A panel filled with cor; Raised and Sunken panels get a one-pixel bevel.
QFrame* novoPainel(QWidget* pai, const QColor& cor, QFrame::Shadow sombra, const char* nome);
// The flat 41 x 37 close button with its white cross, inside the title
// panel; under the mouse its background turns a shade lighter than the
// panel, never so light that the cross disappears.
QToolButton* novoBotaoFechar(QWidget* painelTitulo, const char* nome);
// A font of that family at a size in pixels.
QFont fonteEmPixels(const char* familia, int pixels, bool italico);

// The parts of a job window that shows progress (the FTP and SMS windows):
// the title panel with its italic title and close button, the body panel
// with the large "Aguarde" and a message line in white.
struct PartesJanelaDeTrabalho {
    QFrame* pnlTop = nullptr;
    QLabel* lblTittle = nullptr;
    QToolButton* btnClose = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* lbl_aguarde = nullptr;
    QLabel* lbl_msg = nullptr;
};
// Builds them on janela, whose client area is cliente, and lets the title
// drag the window. The caller connects the close button.
PartesJanelaDeTrabalho montarJanelaDeTrabalho(QWidget* janela, QSize cliente, const QString& titulo,
                                              const QString& mensagem);

// Moves the window to the centre of its screen's available area.
void centralizarNaTela(QWidget* janela);

// Installed on the title panel and its label: any mouse button pressed on
// them drags the window, as the system does for a caption. Owned by the window.
class ArrastoPeloTitulo : public QObject {
  public:
    explicit ArrastoPeloTitulo(QWidget* janela);
    void vigiar(QWidget* parte);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QWidget* janela_;
};
