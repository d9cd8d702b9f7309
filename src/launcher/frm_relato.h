// The small borderless waiting window. As the main window its show handler
// (FormShow) is the dispatcher: it runs the job of the mode before the window
// becomes visible. Owned by the program entry; main thread only.
#pragma once

#include <QTimer>
#include <QWidget>

#include "common/contexto_job.h"
#include "common/janela_espera.h"

class QFrame;
class QLabel;
class QToolButton;
struct Modo;

class Tfrm_relato : public QWidget, public JanelaEspera {
    Q_OBJECT

  public:
    // contexto describes the run; its jobs get it with this window as theirs.
    explicit Tfrm_relato(const ContextoJob& contexto, QWidget* parent = nullptr);
    ~Tfrm_relato() override;

    // JanelaEspera
    void definirAguarde(const QString& texto) override;
    QString textoAguarde() const override;
    QFontMetrics metricasAguarde() const override;
    int larguraAguarde() const override;
    void ativarPisca(bool ativo) override;
    QWidget* janela() override { return this; }

    int alturaPnlTop() const;
    int alturaPnlmsg() const;
    int alturaPnlInfo() const;
    bool aguardeVisivel() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FormShow();
    void despachar();
    void executarModo(const Modo& modo);
    void sbtnCloseClick();
    void tmr_piscaTimer();
    void ampliarParaModoDesconhecido();
    void ampliarParaEmail();
    void dispor();

    QFrame* pnlTop;
    QLabel* lblTittle;
    QToolButton* sbtnClose;
    QFrame* pnlMidle;
    QFrame* pnl_info;
    QFrame* pnlmsg;
    QLabel* lbl_aguarde;
    QLabel* img1;
    QTimer tmr_pisca;
    ContextoJob contexto_;
    int topoPnlInfo = 0;
    bool mostrada = false;
};
