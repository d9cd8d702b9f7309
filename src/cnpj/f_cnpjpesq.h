// The CNPJ lookup window TF_CNPJPESQ: a query panel (captcha picture, its
// refresh link, the masked CNPJ box, the captcha box, "Consultar" and the
// double-blank option) over a result panel of sixteen boxes and the list of
// secondary activities. Waits for the user; closes by itself when the
// countdown after a successful query runs out, and closing it ends the
// program. Created by the launcher as the main window in mode CNPJ; main
// thread only.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "cnpj/configuracao_cnpj.h"
#include "cnpj/consulta_cnpj.h"
#include "common/contexto_job.h"
#include "platform/unattended_state.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QEvent;

class TF_CNPJPESQ : public QWidget, private VisorConsultaCnpj, public platform::UnattendedState {
    Q_OBJECT

  public:
    TF_CNPJPESQ(const ContextoJob& contexto, const ConfiguracaoCnpj& configuracao,
                QWidget* parent = nullptr);
    ~TF_CNPJPESQ() override;

    // Unattended: "countdown" is 1 while Timer1 runs; "waiting" says what
    // the window waits for: none, captcha or query.
    void addUnattendedState(platform::StateFields& fields) const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void criarPainelConsulta();
    void criarPainelResultado();
    void FormShow();
    void LabAtualizarCaptchaClick();
    void ButBuscarClick();
    void Timer1Timer();

    // VisorConsultaCnpj
    QString textoCnpj() const override;
    QString textoCaptcha() const override;
    bool removerEspacosDuplos() const override;
    void desabilitarCaptcha() override;
    void mostrarCaptcha(const QByteArray& png) override;
    void mostrarSemCaptcha() override;
    void liberarCaptcha(bool focar) override;
    void focarCaptcha() override;
    void focarCnpj() override;
    void mostrarResultado(const QStringList& valores, const QStringList& cnae2) override;
    QStringList valoresDosCampos() const override;
    void iniciarContagem() override;
    void pararContagem() override;
    void mostrarEspera(EsperaCnpj espera) override;
    void terminou(FimConsultaCnpj fim) override;

    QFrame* pnlConsulta;
    QLabel* Image1;
    QLabel* LabAtualizarCaptcha;
    QLineEdit* EditCNPJ;
    QLineEdit* EditCaptcha;
    QPushButton* ButBuscar;
    QCheckBox* ckRemoverEspacosDuplos;
    QFrame* pnlResultado;
    QList<QLineEdit*> vfCampos;  // the sixteen result boxes, in CNPJ.TXT order
    QListWidget* ListCNAE2;
    QTimer* Timer1;
    ContextoJob contexto_;
    std::unique_ptr<platform::CnpjLookup> ACBrConsultaCNPJ1;
    std::unique_ptr<ConsultaCnpj> vfConsulta;
    bool vfMostrada = false;       // FormShow runs on the first show only
    bool vfUltimaFalhou = false;   // the last query or captcha fetch failed
    QElapsedTimer vfDesdeTamanho;  // since the fixed size was last put back
};

// Factory for the mode table: reads the settings (a faulty one is reported
// and no window is made).
QWidget* criarJanelaCnpj(const ContextoJob& contexto);
