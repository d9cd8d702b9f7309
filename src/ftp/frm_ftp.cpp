/*
 * Builds the borderless upload window and runs one upload inside it. The first show queues
 * FormActivate, which waits for the window to be painted, runs EnvioFtp with this object as its
 * view, and then ends the program, closes the window or leaves it open. The job blocks this
 * thread, so its progress calls come back here to process pending messages. A close request can
 * therefore arrive in mid-job; it is held in vfFecharPedido until the job has returned.
 */
#include "ftp/frm_ftp.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <climits>

#include "base/mensagem_erro.h"
#include "common/encerramento.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "ui/frameless_window.h"

namespace {

constexpr int kLarguraCliente = 301;
constexpr int kAlturaCliente = 140;
constexpr int kAlturaPb1 = 34;
constexpr qint64 kLimiteExibicaoMs = 2000;
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

void pintarTexto(QLabel* rotulo, const QColor& cor) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

}  // namespace

TfrmFtp::TfrmFtp(const ContextoJob& contexto, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      contexto_(contexto),
      idftp1(platform::createFtpClient()) {
    setObjectName(QStringLiteral("frmFtp"));
    setWindowTitle(QStringLiteral(":: Envio de arquivo"));
    setFont(ui::fontInPixels("MS Sans Serif", 11, false));
    setFixedSize(kLarguraCliente, kAlturaCliente);

    const ui::JobWindowParts partes = ui::buildJobWindow(
        this, QSize(kLarguraCliente, kAlturaCliente), QStringLiteral("Transferência"),
        QStringLiteral("Enviando arquivo para o servidor"));
    pnlTop = partes.pnlTop;
    lblTittle = partes.lblTittle;
    btnClose = partes.btnClose;
    Panel1 = partes.Panel1;
    lbl_aguarde = partes.lbl_aguarde;
    lbl_msg = partes.lbl_msg;
    connect(btnClose, &QToolButton::clicked, this, [this] { btnCloseClick(); });
    pb1 = new QProgressBar(Panel1);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setTextVisible(false);
    pb1->setRange(0, 0);
    pb1->setGeometry(0, Panel1->height() - kAlturaPb1, kLarguraCliente, kAlturaPb1);
    pb1->hide();
}

TfrmFtp::~TfrmFtp() = default;

QString TfrmFtp::textoAguarde() const {
    return lbl_aguarde->text();
}
QString TfrmFtp::textoMsg() const {
    return lbl_msg->text();
}

void TfrmFtp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once. The flag is set before the timer is queued, so a later
    // show neither centres the window again nor starts a second job.
    if (!vfAtivada) {
        vfAtivada = true;
        ui::centreOnScreen(this);
        // Runs once the window is up, from the message loop.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

// A close asked for while the job runs takes effect when the job has ended.
void TfrmFtp::closeEvent(QCloseEvent* event) {
    if (vfEmAndamento) {
        vfFecharPedido = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// The job holds the window's thread from the checksum to the end: it starts
// only once the window is on the screen and painted (within a limit, for a
// window system that never says so).
void TfrmFtp::esperarExibicao() {
    QElapsedTimer relogio;
    relogio.start();
    // The native handle can still be null on the first passes, so it is tested before isExposed.
    // The short sleep keeps the wait from spinning a processor core.
    while ((windowHandle() == nullptr || !windowHandle()->isExposed()) &&
           relogio.elapsed() < kLimiteExibicaoMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    repaint();
    processarMensagens();
}

void TfrmFtp::FormActivate() {
    vfEmAndamento = true;
    esperarExibicao();
    // This value stands if an exception leaves the try block: after the message the window stays
    // open, unless a close was asked for during the job.
    FimEnvioFtp fim = FimEnvioFtp::ManterAberta;
    try {
        // envio lives only inside the try block, so its lock file is released before the switch
        // below acts on the result. Reading the arguments here puts their errors under the same
        // handler.
        EnvioFtp envio(lerArgumentosFtp(contexto_), *idftp1, *this);
        fim = envio.executar();
    } catch (const std::exception& erro) {
        platform::showMessage(mensagemErro(erro), platform::MessageIcon::Error);
        registrarFalha();
    }
    // Must be cleared before the switch, or closeEvent would ignore the close() calls made there.
    vfEmAndamento = false;
    switch (fim) {
        case FimEnvioFtp::TerminarPrograma:
            registrarFalha();  // this run uploaded nothing
            encerrarPrograma();
            return;
        case FimEnvioFtp::FecharJanela:
            anunciarEstado();
            close();
            return;
        case FimEnvioFtp::ManterAberta:
            anunciarEstado();
            if (vfFecharPedido) {
                close();
            }
            return;
    }
}

void TfrmFtp::btnCloseClick() {
    close();
}

void TfrmFtp::processarMensagens() {
    QCoreApplication::processEvents();
}

void TfrmFtp::anunciarEstado() {
    platform::announceWindowShown(this,
                                  lbl_aguarde->text() + QStringLiteral(" | ") + lbl_msg->text());
}

void TfrmFtp::prepararProgresso(qint64 maximo) {
    vfMaximo = maximo;
    vfEscala = 0;
    // Halves the maximum until it fits the bar's int range: 3,000,000,000 is above INT_MAX, one
    // shift gives 1,500,000,000, so vfEscala is 1 and positions are shifted by 1 too.
    while ((maximo >> vfEscala) > INT_MAX) {
        ++vfEscala;
    }
    pb1->setRange(0, static_cast<int>(maximo >> vfEscala));
    pb1->setValue(0);
    pb1->show();
    processarMensagens();
}

// The bar is full only at its real maximum, whatever the scale rounds.
void TfrmFtp::mostrarProgresso(qint64 posicao) {
    const int cheia = pb1->maximum();
    // With vfMaximo 4,294,967,295 the scale is 1 and cheia is 2,147,483,647. Position
    // 4,294,967,294 shifts to that same value, so it is capped one below it.
    const int valor = posicao >= vfMaximo
                          ? cheia
                          : static_cast<int>(qMin<qint64>(posicao >> vfEscala, qMax(0, cheia - 1)));
    pb1->setValue(valor);
    processarMensagens();
}

void TfrmFtp::mostrarSucesso() {
    lbl_aguarde->setText(QStringLiteral("Pronto!"));
    pintarTexto(lbl_aguarde, kVerde);
    lbl_msg->setText(QStringLiteral("Arquivo enviado com sucesso."));
}

void TfrmFtp::mostrarErro() {
    lbl_aguarde->setText(QStringLiteral("Erro!"));
    pintarTexto(lbl_aguarde, kVermelho);
    lbl_msg->setText(QStringLiteral("Erro ao enviar o arquivo"));
}

// The window has no parent, so the caller takes ownership of it.
QWidget* criarJanelaFtp(const ContextoJob& contexto) {
    return new TfrmFtp(contexto);
}
