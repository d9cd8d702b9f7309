// The SMS window TfrmSMS: borderless, title "  Envio de SMS", the labels
// lbl_aguarde and lbl_msg, the log memo mmoLogSms and the progress bar pb1.
// Showing it starts the worker thread that runs the batch (EnvioSms); the
// worker hands every memo line and the end of the program to this window's
// thread and waits for each. Created by the launcher as the main window in
// mode SMS; lives on the main thread and outlives its worker.
#pragma once

#include <QWidget>
#include <atomic>
#include <memory>

#include "common/contexto_job.h"
#include "sms/envio_sms.h"
#include "sms/passagem_ui.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QThread;
class QToolButton;

class TfrmSMS : public QWidget, private VisorEnvioSms {
    Q_OBJECT

  public:
    // criarModem makes the worker's modem (the serial one by default).
    explicit TfrmSMS(const ContextoJob& contexto, CriarModem criarModem = nullptr,
                     QWidget* parent = nullptr);
    ~TfrmSMS() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormShow();
    void iniciarProcesso();
    void btnCloseClick();
    // The worker's procedure, on its own thread.
    void executarTrabalho(int limiteAtMs);
    // Stops the worker after the result line of the message it is sending
    // and waits for it; the memo takes no more lines.
    void aguardarTrabalho();

    // VisorEnvioSms, called from the worker.
    void atualizaMemo(const QString& texto) override;
    void finalizarAppThread() override;
    bool paradaPedida() const override;

    QFrame* pnlTop;
    QLabel* lblTittle;
    QToolButton* btnClose;
    QFrame* Panel1;
    QLabel* lbl_aguarde;
    QLabel* lbl_msg;
    QPlainTextEdit* mmoLogSms;
    QProgressBar* pb1;
    ContextoJob contexto_;
    CriarModem criarModem_;
    PassagemUi passagem_;
    std::atomic<bool> vfParada{false};  // the close button was pressed during the batch
    std::unique_ptr<QThread> vfTHread;  // the worker; kept after it ends
    bool vfMostrada = false;            // the process starts on the first show only
};

// Factory for the mode table.
QWidget* criarJanelaSms(const ContextoJob& contexto);
