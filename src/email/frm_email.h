// The compose dialog TfrmEmail ("Envio de email"): the report viewer shows it
// modally to send the open report as an attachment. The account comes from
// dados\email.ini (kept); the user types recipient, subject and message.
// "Enviar" starts a sender (TEmail) owned by this dialog. A send that works
// closes the dialog; one that fails says why ("Não foi possível enviar o
// email." and the reason) and leaves the dialog open with what was typed.
// While a send runs the dialog cannot be closed, so the sender never
// outlives its owner; Esc closes only an untouched dialog.
// Created, shown and released by the viewer; main thread only.
#pragma once

#include <QDialog>
#include <QString>

#include "email/dono_email.h"
#include "email/requisicao_email.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The attachment when vfEmailArq is empty: Relatorio.pdf in the user's
// temporary folder, where the viewer writes a text report before the dialog.
QString caminhoAnexoPadraoEmail();

class TfrmEmail : public QDialog, public DonoEmail {
    Q_OBJECT

  public:
    explicit TfrmEmail(QWidget* parent = nullptr);

    bool vfEmailOk = false;  // the last send succeeded
    QString vfErroEmail;     // the text of the last failure ("ERRO: " and the reason)
    QString vfEmailArq;      // attachment; empty: Relatorio.pdf in the temporary folder

    // DonoEmail
    void envioTerminado(bool ok, const QString& erro) override;

    // True from a valid "Enviar" until the sender has reported its outcome.
    bool enviando() const { return vfEnviando; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int resultado) override;

  private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void btnEnviarClick();
    void emailPiscaTimer();
    QString anexoDoEnvio() const;
    bool algoDigitado() const;

    QLabel* Label4;
    QLineEdit* edtRemetente;
    QLabel* Label1;
    QLineEdit* edtDestinatario;
    QLabel* Label2;
    QLineEdit* edtTitulo;
    QLabel* Label3;
    QPlainTextEdit* mmoMensagem;
    QLabel* lblAguarde;
    QPushButton* btnEnviar;
    QTimer* emailPisca;
    RequisicaoEmail vfConta;  // the account of dados\email.ini, read by FormShow
    bool vfMostrado = false;  // FormShow runs on the first showing only
    bool vfEnviando = false;
};
