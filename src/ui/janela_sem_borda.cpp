#include "ui/janela_sem_borda.h"

#include <QEvent>
#include <QIcon>
#include <QScreen>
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
    painel->setLineWidth(sombra == QFrame::Plain ? 0 : 1);
    painel->setAutoFillBackground(true);
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, cor);
    painel->setPalette(paleta);
    return painel;
}

QToolButton* novoBotaoFechar(QWidget* painelTitulo, const char* nome) {
    carregarImagens();
    auto* botao = new QToolButton(painelTitulo);
    botao->setObjectName(QLatin1String(nome));
    botao->setAutoRaise(true);
    // The style's own hover panel is near white, which hides the white cross.
    botao->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                       "QToolButton:pressed { background: rgba(0, 0, 0, 60); }"));
    botao->setIcon(QIcon(QStringLiteral(":/imagens/fechar.svg")));
    botao->setIconSize(QSize(24, 24));
    botao->setFixedSize(41, 37);
    return botao;
}

void centralizarNaTela(QWidget* janela) {
    if (QScreen* tela = janela->screen()) {
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    }
}

ArrastoPeloTitulo::ArrastoPeloTitulo(QWidget* janela) : QObject(janela), janela_(janela) {}

void ArrastoPeloTitulo::vigiar(QWidget* parte) {
    parte->installEventFilter(this);
}

bool ArrastoPeloTitulo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        if (QWindow* janelaNativa = janela_->windowHandle()) {
            janelaNativa->startSystemMove();
        }
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
