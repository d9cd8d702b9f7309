/*
 * Lays out the small waiting window and, on its first show without a parent, runs the job of the
 * mode from inside the show event. Control goes from showEvent through FormShow and despachar to
 * executarModo, and exceptions from the job come back to showEvent, which reports them. Jobs can
 * reach the window through contexto_.janelaEspera. Positions come from dispor, which works from
 * the window size and the message panel's current height, so code that enlarges the window sets
 * those first and then calls it.
 */
#include "launcher/frm_relato.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "base/mensagem_erro.h"
#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "launcher/tabela_modos.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "ui/frameless_window.h"

namespace {

constexpr int kLarguraCliente = 221;
constexpr int kAlturaCliente = 165;
constexpr int kAlturaPnlmsg = 25;
constexpr int kBorda = 1;  // one-pixel bevel of the panels

QFont fonteArial(int pixels, bool negrito, bool italico) {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    fonte.setItalic(italico);
    return fonte;
}

}  // namespace

Tfrm_relato::Tfrm_relato(const ContextoJob& contexto, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), contexto_(contexto) {
    // Changes this window's own copy of the context, not the caller's. It is the copy later handed
    // to the job.
    contexto_.janelaEspera = this;
    setObjectName(QStringLiteral("frm_relato"));
    setWindowTitle(QStringLiteral("Relatório"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, ui::kWindowBodyColour);
    setPalette(paleta);

    pnlTop = ui::newPanel(this, ui::kTitlePanelColour, QFrame::Raised, "pnlTop");
    lblTittle = new QLabel(QStringLiteral("OVIX - Relatórios"), pnlTop);
    lblTittle->setObjectName(QStringLiteral("lblTittle"));
    lblTittle->setFont(fonteArial(19, false, true));
    lblTittle->setStyleSheet(QStringLiteral("color: white;"));
    lblTittle->move(3, 8);
    lblTittle->adjustSize();
    sbtnClose = ui::newCloseButton(pnlTop, "sbtnClose");
    connect(sbtnClose, &QToolButton::clicked, this, [this] { sbtnCloseClick(); });

    pnlMidle = ui::newPanel(this, ui::kWindowBodyColour, QFrame::Sunken, "pnlMidle");
    pnl_info = ui::newPanel(pnlMidle, ui::kWindowBodyColour, QFrame::Plain, "pnl_info");
    pnlmsg = ui::newPanel(pnl_info, Qt::white, QFrame::Plain, "pnlmsg");
    lbl_aguarde = new QLabel(QStringLiteral("lbl_aguarde"), pnlmsg);
    lbl_aguarde->setObjectName(QStringLiteral("lbl_aguarde"));
    lbl_aguarde->setFont(fonteArial(15, true, false));
    lbl_aguarde->setAlignment(Qt::AlignCenter);
    lbl_aguarde->setWordWrap(true);
    img1 = new QLabel(pnl_info);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setAlignment(Qt::AlignCenter);
    img1->setPixmap(QIcon(QStringLiteral(":/imagens/relatorio.svg")).pixmap(64, 64));

    auto* arrasto = new ui::TitleDrag(this);
    arrasto->watch(pnlTop);
    arrasto->watch(lblTittle);

    tmr_pisca.setInterval(400);
    connect(&tmr_pisca, &QTimer::timeout, this, [this] { tmr_piscaTimer(); });

    setFixedSize(kLarguraCliente, kAlturaCliente);
    // dispor keeps a positive height it finds on the message panel, so the starting height is set
    // before the call.
    pnlmsg->resize(kLarguraCliente, kAlturaPnlmsg);
    dispor();
}

Tfrm_relato::~Tfrm_relato() = default;

// The label wraps at blanks; a word wider than the label (a long e-mail
// address) cannot wrap and would be cut on both sides of the centred text,
// so it is cut at its end with "…" instead.
void Tfrm_relato::definirAguarde(const QString& texto) {
    const QFontMetrics metricas(lbl_aguarde->font());
    const int largura = lbl_aguarde->contentsRect().width();
    QString ajustado;
    qsizetype inicio = 0;
    // Runs one step past the last character so that the final word is flushed too; fim is tested
    // first, so texto is not read there. For "a b" the word "a" and its blank are added at i = 1,
    // and "b" at i = 3. Separators are copied as they are, and an empty text gives an empty label.
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        const bool fim = i == texto.size();
        if (fim || texto[i] == u' ' || texto[i] == u'\r' || texto[i] == u'\n') {
            const QString palavra = texto.mid(inicio, i - inicio);
            ajustado += metricas.horizontalAdvance(palavra) > largura
                            ? metricas.elidedText(palavra, Qt::ElideRight, largura)
                            : palavra;
            if (!fim) {
                ajustado += texto[i];
            }
            inicio = i + 1;
        }
    }
    lbl_aguarde->setText(ajustado);
}

QString Tfrm_relato::textoAguarde() const {
    return lbl_aguarde->text();
}

QFontMetrics Tfrm_relato::metricasAguarde() const {
    return QFontMetrics(lbl_aguarde->font());
}

int Tfrm_relato::larguraAguarde() const {
    return lbl_aguarde->contentsRect().width();
}

void Tfrm_relato::ativarPisca(bool ativo) {
    if (ativo) {
        tmr_pisca.start();
    } else {
        tmr_pisca.stop();
    }
}

int Tfrm_relato::alturaPnlTop() const {
    return pnlTop->height();
}
int Tfrm_relato::alturaPnlmsg() const {
    return pnlmsg->height();
}
int Tfrm_relato::alturaPnlInfo() const {
    return pnl_info->height();
}
bool Tfrm_relato::aguardeVisivel() const {
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // window is not yet on the screen, which is the case before the first show.
    return !lbl_aguarde->isHidden();
}

// Panels stand as the original aligned them: the title panel on top, the
// middle panel filling the rest, the message panel on top of the info panel
// and the picture below it.
void Tfrm_relato::dispor() {
    pnlTop->setGeometry(0, 0, width(), ui::kTitlePanelHeight);
    sbtnClose->move(width() - sbtnClose->width() - kBorda, kBorda + 2);
    pnlMidle->setGeometry(0, ui::kTitlePanelHeight, width(), height() - ui::kTitlePanelHeight);
    const int alturaInfo = pnlMidle->height() - 2 * kBorda;
    // Inside the one-pixel border a window 221 wide leaves 219 for this panel. The message panel
    // and the label take the same width, and definirAguarde measures words against it.
    pnl_info->setGeometry(kBorda, kBorda + topoPnlInfo, pnlMidle->width() - 2 * kBorda, alturaInfo);
    pnlmsg->setGeometry(0, 0, pnl_info->width(),
                        pnlmsg->height() > 0 ? pnlmsg->height() : kAlturaPnlmsg);
    lbl_aguarde->setGeometry(0, 0, pnlmsg->width(), pnlmsg->height());
    // The height is held at 0 when the message panel is taller than the info panel, as after
    // ampliarParaEmail.
    img1->setGeometry(0, pnlmsg->height(), pnl_info->width(),
                      qMax(0, pnl_info->height() - pnlmsg->height()));
}

void Tfrm_relato::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    dispor();
}

void Tfrm_relato::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mostrada || parentWidget() != nullptr) {
        return;  // a hidden companion window never dispatches
    }
    // Set before dispatching, so a show event that arrives while the job runs does not start it
    // again.
    mostrada = true;
    try {
        FormShow();
    } catch (const std::exception& erro) {
        registrarFalha();
        platform::showMessage(mensagemErro(erro), platform::MessageIcon::Error);
    }
    // Centred only after the dispatch, because the mode may have changed the window's size. This
    // also happens after a failed job.
    ui::centreOnScreen(this);
    platform::announceWindowShown(this, QStringLiteral("lbl_aguarde=%1").arg(lbl_aguarde->text()));
}

void Tfrm_relato::FormShow() {
    QFile::remove(QStringLiteral("dados/erro.txt"));  // a failure here is ignored
    despachar();
}

// Only the row of the mode does work; then the known-mode test decides
// whether the run started without a mode.
void Tfrm_relato::despachar() {
    const QString palavra = normalizarModo(contexto_.argumento(1));
    if (const Modo* modo = procurarModo(palavra)) {
        executarModo(*modo);
    }
    // Also tested after a job has returned. A known word without a row in the table passes here
    // with nothing done and no error written.
    if (!modoConhecido(palavra)) {
        ampliarParaModoDesconhecido();
        definirAguarde(QStringLiteral("Sistema de relatórios e email."));
        gravarRetorno(QStringLiteral("Erro: Iniciado sem parametro."));
    }
}

// The size and the text are set before the job starts, so the job finds the window ready. A null
// aguarde leaves the label as it was, and a null job makes the mode only show the window.
void Tfrm_relato::executarModo(const Modo& modo) {
    if (modo.mensagemAlta) {
        ampliarParaEmail();
    }
    if (modo.aguarde != nullptr) {
        definirAguarde(QString::fromUtf8(modo.aguarde));
    }
    if (modo.job != nullptr) {
        modo.job(contexto_);
    }
}

void Tfrm_relato::ampliarParaEmail() {
    // The label is as tall as its panel, so the first call turns 25 into 65 and the window becomes
    // the title panel plus 65. A second call would add another 40.
    pnlmsg->resize(pnlmsg->width(), lbl_aguarde->height() + 40);
    img1->hide();
    setFixedSize(width(), ui::kTitlePanelHeight + pnlmsg->height());
    dispor();
}

void Tfrm_relato::ampliarParaModoDesconhecido() {
    // Read before the resize, since dispor then changes the info panel. From the starting layout
    // the title panel cancels out: the sum is 165 + 25 = 190, which leaves the info panel 25
    // taller.
    const int altura = pnlTop->height() + pnlmsg->height() + pnl_info->height() + 2;
    topoPnlInfo = 0;
    setFixedSize(width(), altura);
    dispor();
}

void Tfrm_relato::sbtnCloseClick() {
    close();
}

void Tfrm_relato::tmr_piscaTimer() {
    // Toggles on isHidden for the same reason as aguardeVisivel: the label's own state counts, not
    // the window's. At 400 ms a tick, a full blink takes 800 ms.
    lbl_aguarde->setVisible(lbl_aguarde->isHidden());
    // Handles pending messages within the tick, so the label's change can be painted at once.
    QApplication::processEvents();
}
