// The compose dialog TfrmEmail ("Envio de email"): the report viewer shows it
// modally to send the open report as an attachment. The account comes from
// dados\email.ini (kept); the user types recipient, subject and message.
// "Enviar" starts a sender (TEmail) owned by this dialog, which closes the
// dialog when the send ends. While a send runs the dialog cannot be closed:
// closing waits for the sender, so it never outlives its owner's outcome.
// Created, shown and released by the viewer; main thread only.
#pragma once

#include <QDialog>
#include <QString>

#include "email/dono_email.h"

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
    QString vfErroEmail;     // "ERRO: " and the reason of a failure routed here
    QString vfEmailArq;      // attachment; empty: Relatorio.pdf in the temporary folder

    // DonoEmail
    void definirErroEmail(const QString& texto) override;
    void definirEmailOk(bool ok) override;

    // True from a valid "Enviar" until the sender has reported its outcome.
    bool enviando() const { return vfEnviando; }

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

  private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void btnEnviarClick();
    void emailPiscaTimer();
    QString anexoDoEnvio() const;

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
    bool vfMostrado = false;  // FormShow runs on the first showing only
    bool vfEnviando = false;
};
