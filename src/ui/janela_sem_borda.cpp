/*
 * Assembles the borderless job window: montarJanelaDeTrabalho creates the title and body panels,
 * their labels and the close button at fixed pixel positions and hands back the pointers, while Qt
 * parents own the widgets. Moving the window is left to the system: ArrastoPeloTitulo filters the
 * events of the title parts and starts a system move on a mouse press. The smaller helpers set
 * colours through each widget's palette and can be used on their own.
 */
#include "ui/janela_sem_borda.h"

#include <QLabel>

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
    // The palette's Window colour is painted only with automatic filling on; otherwise the
    // parent's background would show through.
    painel->setAutoFillBackground(true);
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, cor);
    painel->setPalette(paleta);
    return painel;
}

QToolButton* novoBotaoFechar(QWidget* painelTitulo, const char* nome) {
    // Registers the pictures before the ":/imagens" path below is used; an unregistered path would
    // leave the button without its cross.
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
        // Both centres are integer points: a 415 x 350 window on a free area of 1366 x 728 at the
        // origin moves to (682 - 207, 363 - 174) = (475, 189).
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    }
}

ArrastoPeloTitulo::ArrastoPeloTitulo(QWidget* janela) : QObject(janela), janela_(janela) {}

void ArrastoPeloTitulo::vigiar(QWidget* parte) {
    parte->installEventFilter(this);
}

bool ArrastoPeloTitulo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        // windowHandle is null until the platform window exists; the press is then swallowed
        // without a move.
        if (QWindow* janelaNativa = janela_->windowHandle()) {
            janelaNativa->startSystemMove();
        }
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

QFont fonteEmPixels(const char* familia, int pixels, bool italico) {
    QFont fonte{QLatin1String(familia)};
    // Sized in pixels rather than points, so the text keeps its size at any DPI setting and still
    // fits the fixed label heights.
    fonte.setPixelSize(pixels);
    fonte.setItalic(italico);
    return fonte;
}

namespace {

QLabel* rotuloBranco(QWidget* pai, const QString& texto, const QFont& fonte, const char* nome) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QLatin1String(nome));
    rotulo->setFont(fonte);
    QPalette paleta = rotulo->palette();
    // A label draws its text in the WindowText role; the default colour would be hard to read on
    // the dark panels.
    paleta.setColor(QPalette::WindowText, Qt::white);
    rotulo->setPalette(paleta);
    return rotulo;
}

}  // namespace

PartesJanelaDeTrabalho montarJanelaDeTrabalho(QWidget* janela, QSize cliente, const QString& titulo,
                                              const QString& mensagem) {
    PartesJanelaDeTrabalho partes;
    partes.pnlTop = novoPainel(janela, kCorPainelTitulo, QFrame::Raised, "pnlTop");
    partes.pnlTop->setGeometry(0, 0, cliente.width(), kAlturaPainelTitulo);
    partes.lblTittle =
        rotuloBranco(partes.pnlTop, titulo, fonteEmPixels("Arial", 24, true), "lblTittle");
    partes.lblTittle->move(8, 7);
    // No layout manages the title, so it has to be sized to its text here.
    partes.lblTittle->adjustSize();
    partes.btnClose = novoBotaoFechar(partes.pnlTop, "btnClose");
    partes.btnClose->move(cliente.width() - partes.btnClose->width() - 1, 3);

    partes.Panel1 = novoPainel(janela, kCorCorpoJanela, QFrame::Plain, "Panel1");
    // The body takes what the title leaves: a client height of 350 gives 350 - 43 = 307.
    partes.Panel1->setGeometry(0, kAlturaPainelTitulo, cliente.width(),
                               cliente.height() - kAlturaPainelTitulo);
    partes.lbl_aguarde = rotuloBranco(partes.Panel1, QStringLiteral("Aguarde"),
                                      fonteEmPixels("Tahoma", 27, false), "lbl_aguarde");
    partes.lbl_aguarde->setGeometry(10, 2, cliente.width() - 20, 34);
    partes.lbl_msg =
        rotuloBranco(partes.Panel1, mensagem, fonteEmPixels("Arial", 11, true), "lbl_msg");
    partes.lbl_msg->setGeometry(12, 38, cliente.width() - 24, 18);

    // Installed on panel and label alike, since a press on the label goes to the label first. The
    // window owns the filter, so nobody deletes it.
    auto* arrasto = new ArrastoPeloTitulo(janela);
    arrasto->vigiar(partes.pnlTop);
    arrasto->vigiar(partes.lblTittle);
    return partes;
}
