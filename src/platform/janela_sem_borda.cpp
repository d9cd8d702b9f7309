/*
 * Supplies the parts of a window that is moved by its own title: coloured panels, a close button,
 * and an event filter that hands a mouse press on a watched part to the window system as a move.
 */
#include "platform/janela_sem_borda.h"

#include <QEvent>
#include <QIcon>
#include <QToolButton>
#include <QWindow>

// Resources of a static library are registered by hand, outside any namespace.
static void carregarImagens() {
    Q_INIT_RESOURCE(imagens);
}

QFrame* novoPainel(QWidget* pai, const QColor& cor, QFrame::Shadow sombra, const char* nome) {
    auto* painel = new QFrame(pai);
    painel->setObjectName(QLatin1String(nome));
    painel->setFrameStyle(QFrame::Panel | sombra);
    // Width 0 leaves a plain panel without a visible frame.
    painel->setLineWidth(sombra == QFrame::Plain ? 0 : 1);
    painel->setAutoFillBackground(true);
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, cor);
    painel->setPalette(paleta);
    return painel;
}

QToolButton* novoBotaoFechar(QWidget* painelTitulo, const char* nome) {
    // The images must be registered before the icon's ":/" path is looked up.
    carregarImagens();
    auto* botao = new QToolButton(painelTitulo);
    botao->setObjectName(QLatin1String(nome));
    botao->setAutoRaise(true);
    botao->setIcon(QIcon(QStringLiteral(":/imagens/fechar.svg")));
    botao->setIconSize(QSize(24, 24));
    botao->setFixedSize(41, 37);
    return botao;
}

// The window is also the QObject parent, so it deletes this filter.
ArrastoPeloTitulo::ArrastoPeloTitulo(QWidget* janela) : QObject(janela), janela_(janela) {}

void ArrastoPeloTitulo::vigiar(QWidget* parte) {
    parte->installEventFilter(this);
}

bool ArrastoPeloTitulo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        // The handle is null until the native window exists; the press is swallowed even then.
        if (QWindow* janelaNativa = janela_->windowHandle()) {
            janelaNativa->startSystemMove();
        }
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
