// A ribbon-like bar: a row of tab headers (the viewer has one, "Opções")
// over one page of captioned groups; each group holds large buttons with
// the picture above the caption, or any small widget, with its caption
// centred below. Groups can be hidden one by one. Owned by its window; main
// thread.
#pragma once

#include <QIcon>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QTabBar;
class QToolButton;

class BarraOpcoes : public QWidget {
  public:
    BarraOpcoes(const QString& aba, QWidget* parent);

    // A new group at the right end; nome is its object name.
    QWidget* adicionarGrupo(const QString& nome, const QString& legenda);
    // A large button in grupo that triggers acao and follows its enabled
    // state; legenda may differ from the action's own text.
    QToolButton* adicionarBotao(QWidget* grupo, const QString& nome, const QString& legenda,
                                const QIcon& icone, QAction* acao);
    // Any widget in grupo (a label, an edit box).
    void adicionarWidget(QWidget* grupo, QWidget* widget);

  private:
    QTabBar* abas_;
    QHBoxLayout* grupos_;
};
