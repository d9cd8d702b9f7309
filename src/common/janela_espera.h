// What jobs may do with the waiting window Tfrm_relato without knowing its
// widgets: set the text of lbl_aguarde (and measure a line for it), start
// the blink timer tmr_pisca and hand the window to a sender as its owner (closing it ends the
// program when it is the main window). Main thread only.
#pragma once

#include <QFontMetrics>
#include <QString>

class QWidget;

class JanelaEspera {
  public:
    virtual ~JanelaEspera() = default;
    virtual void definirAguarde(const QString& texto) = 0;  // lbl_aguarde
    virtual QString textoAguarde() const = 0;
    // The font of lbl_aguarde and the width one of its lines may take.
    virtual QFontMetrics metricasAguarde() const = 0;
    virtual int larguraAguarde() const = 0;
    virtual void ativarPisca(bool ativo) = 0;  // tmr_pisca
    virtual QWidget* janela() = 0;             // the window itself (an owner for senders)
};
