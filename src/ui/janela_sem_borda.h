// The look every small job window shares (the waiting window, the FTP and
// SMS windows): borderless, a title panel in RGB (75, 97, 111) over a body
// in RGB (23, 45, 58), a flat close button at the title's right end, and
// dragging by the title panel or its label. Main thread only.
#pragma once

#include <QColor>
#include <QFrame>
#include <QObject>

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
