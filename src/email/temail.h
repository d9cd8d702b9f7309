// TEmail, the e-mail sender: a worker thread that sends one message with
// the request it copied at construction, writes the outcome to the result
// file (failures of the SMTP steps go to a compose-dialog owner instead) and
// then, on the main thread, closes its owner window, or tells a
// compose-dialog owner the outcome and lets it decide. Created on the main thread; frees itself
// when it has finished. One send at a time per process.
#pragma once

#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>

#include "email/requisicao_email.h"

class DonoEmail;
class QWidget;

class TEmail : public QThread {
    Q_OBJECT

  public:
    // Copies the request; does no validation. ppFORM is not owned and may be
    // closed or destroyed meanwhile: a window that is gone is left alone.
    TEmail(const RequisicaoEmail& ppEmail, QWidget* ppFORM);
    ~TEmail() override;

    // Keeps this sender as the process's current one and starts it.
    void iniciar();
    // Outcome of the send, once it has finished.
    bool pEmailOk() const { return pEmailOk_; }

  protected:
    void run() override;  // Execute

  private:
    void finalizarEnvio();  // main thread: outcome to a dialog owner, or close the owner

    RequisicaoEmail pEmail;  // the copy the worker thread reads
    QPointer<QWidget> pFORM;
    bool donoEhDialogo_ = false;
    QString erroDoEnvio_;  // text of the failure, for a dialog owner (vfErroEmail)
    std::atomic<bool> pEmailOk_{false};
};

// The sender of this process while one runs, else nullptr (main thread).
TEmail* envioEmailAtual();
