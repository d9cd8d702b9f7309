// The small borderless waiting window. As the main window its show handler
// (FormShow) is the dispatcher: it runs the job of the mode before the window
// becomes visible. Owned by the program entry; main thread only.
#pragma once

#include <QTimer>
#include <QWidget>

#include "common/janela_espera.h"

class QFrame;
class QLabel;
class QToolButton;

class Tfrm_relato : public QWidget, public JanelaEspera {
    Q_OBJECT

  public:
    explicit Tfrm_relato(QWidget* parent = nullptr);
    ~Tfrm_relato() override;

    // JanelaEspera
    void definirAguarde(const QString& texto) override;
    QString textoAguarde() const override;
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
    int topoPnlInfo = 0;
    bool mostrada = false;
};
