/*
 * Builds the SMS window and drives one batch on a QThread. The first show reaches iniciarProcesso,
 * which checks for a result file and a valid time-out before it starts the worker. The worker runs
 * EnvioSms against this object's VisorEnvioSms side, whose memo and termination calls come back
 * through passagem_, while the stop request travels the other way in vfParada. Closing or
 * destroying the window must set the flag, shut the hand-over and join the thread, in that order.
 */
#include "sms/frm_sms.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "platform/executable_folder.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "ui/frameless_window.h"

namespace {

constexpr int kLarguraCliente = 415;
constexpr int kAlturaCliente = 350;
constexpr int kAlturaPb1 = 34;
constexpr int kLarguraMemo = 404;
constexpr int kAlturaMemo = 206;

// SMS_AT_TIMEOUT_MS: milliseconds the modem has for each AT answer.
int lerLimiteAt(const ContextoJob& contexto) {
    // Blank or non-numeric text fails toInt, and "0" or "600001" fails the range; either way the
    // Erro reaches iniciarProcesso before any thread exists. The upper limit is ten minutes.
    const QString texto = contexto.lerConfiguracao(QStringLiteral("SMS_AT_TIMEOUT_MS")).trimmed();
    bool valido = false;
    const int valor = texto.toInt(&valido);
    if (!valido || valor < 1 || valor > 600000) {
        throw Erro(QStringLiteral("Configuração SMS_AT_TIMEOUT_MS inválida: %1").arg(texto));
    }
    return valor;
}

}  // namespace

// Only builds the window; the batch waits for the first show. An empty criarModem is replaced by
// the serial factory, so the worker can call criarModem_ without a test.
TfrmSMS::TfrmSMS(const ContextoJob& contexto, CriarModem criarModem, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      contexto_(contexto),
      criarModem_(criarModem ? std::move(criarModem) : CriarModem(platform::createSerialModem)),
      passagem_(this) {
    setObjectName(QStringLiteral("frmSMS"));
    setWindowTitle(QStringLiteral("frmSMS"));
    setFont(ui::fontInPixels("Tahoma", 11, false));
    setFixedSize(kLarguraCliente, kAlturaCliente);

    const ui::JobWindowParts partes = ui::buildJobWindow(
        this, QSize(kLarguraCliente, kAlturaCliente), QStringLiteral("  Envio de SMS"),
        QStringLiteral("Enviando lista de SMS's"));
    pnlTop = partes.pnlTop;
    lblTittle = partes.lblTittle;
    btnClose = partes.btnClose;
    Panel1 = partes.Panel1;
    lbl_aguarde = partes.lbl_aguarde;
    lbl_msg = partes.lbl_msg;
    connect(btnClose, &QToolButton::clicked, this, [this] { btnCloseClick(); });
    mmoLogSms = new QPlainTextEdit(Panel1);
    mmoLogSms->setObjectName(QStringLiteral("mmoLogSms"));
    mmoLogSms->setReadOnly(true);
    mmoLogSms->setGeometry(5, 60, kLarguraMemo, kAlturaMemo);
    pb1 = new QProgressBar(Panel1);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setTextVisible(false);
    pb1->setRange(0, 100);
    // Panel1 is 350 - 43 = 307 high, so the bar starts at 273, just below the memo, which ends at
    // 60 + 206 = 266.
    pb1->setGeometry(0, Panel1->height() - kAlturaPb1, kLarguraCliente, kAlturaPb1);
}

TfrmSMS::~TfrmSMS() {
    // Covers a window destroyed without a close event: a QThread must not be destroyed while
    // running, and the worker uses this object. After a close the second wait returns at once.
    aguardarTrabalho();
}

void TfrmSMS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown again after being hidden; without the flag that would start a second
    // batch.
    if (!vfMostrada) {
        vfMostrada = true;
        ui::centreOnScreen(this);
        platform::announceWindowShown(this);
        FormShow();
    }
}

// Closing ends the program; a batch under way first writes the result line
// of the message being sent.
void TfrmSMS::closeEvent(QCloseEvent* event) {
    aguardarTrabalho();
    QWidget::closeEvent(event);
}

void TfrmSMS::FormShow() {
    iniciarProcesso();
}

void TfrmSMS::iniciarProcesso() {
    mmoLogSms->clear();
    pb1->setValue(0);
    // A result file of an earlier run not yet taken by the caller: nothing
    // is sent.
    if (QFileInfo::exists(platform::executableFolder() + u'/' + kArquivoRetornoSms)) {
        encerrarPrograma();
        return;
    }
    int limiteAtMs = 0;
    try {
        limiteAtMs = lerLimiteAt(contexto_);
    } catch (const std::exception& erro) {
        platform::showMessage(mensagemErro(erro), platform::MessageIcon::Error);
        registrarFalha();
        encerrarPrograma();
        return;
    }
    // The time-out is captured by value because this function has returned long before the worker
    // ends; this stays valid because the destructor joins the thread.
    vfTHread.reset(QThread::create([this, limiteAtMs] { executarTrabalho(limiteAtMs); }));
    vfTHread->start();
}

void TfrmSMS::btnCloseClick() {
    close();
}

// Runs on the worker. An exception leaving the thread's function would end the process, so it is
// turned into a log line here.
void TfrmSMS::executarTrabalho(int limiteAtMs) {
    try {
        EnvioSms envio(*this, criarModem_, limiteAtMs);
        envio.executar();
    } catch (const std::exception& erro) {
        // Not one of the batch's own cases (a result line that cannot be
        // written): the window stays open with the reason in its log.
        registrarFalha();
        const QString linha = QStringLiteral("ERRO: ") + mensagemErro(erro);
        // Adds nothing once the window is closing, as the hand-over is then shut; the report below
        // is made all the same.
        atualizaMemo(linha);
        platform::reportWorkerFailure(linha);
    }
}

void TfrmSMS::aguardarTrabalho() {
    if (!vfTHread) {
        return;
    }
    // The flag goes first so that the batch sees the stop. The hand-over must be shut before the
    // wait: a worker blocked in passagem_.executar needs this thread's event loop, and the two
    // would otherwise wait for each other for good.
    vfParada = true;
    passagem_.encerrar();
    vfTHread->wait();
}

void TfrmSMS::atualizaMemo(const QString& texto) {
    // The text is captured by value since the queued call may still be pending after encerrar has
    // released the worker.
    passagem_.executar([this, texto] {
        mmoLogSms->appendPlainText(texto);
        platform::announceMemoLine(texto);
    });
}

void TfrmSMS::finalizarAppThread() {
    passagem_.executar([] { encerrarPrograma(); });
}

bool TfrmSMS::paradaPedida() const {
    return vfParada;
}

QWidget* criarJanelaSms(const ContextoJob& contexto) {
    return new TfrmSMS(contexto);
}
