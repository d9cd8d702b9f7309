// The logic of the CNPJ lookup window, without widgets: the captcha refresh
// and the query with its checks, result boxes, CNPJ.TXT and countdown. The
// window (TF_CNPJPESQ) does what it is told through VisorConsultaCnpj.
// Owned by the window; main thread, blocking while the component works.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/cnpj/cnpj_lookup.h"

// What the window does for its logic.
class VisorConsultaCnpj {
  public:
    virtual ~VisorConsultaCnpj() = default;
    virtual QString textoCnpj() const = 0;          // EditCNPJ, blanks in empty positions
    virtual QString textoCaptcha() const = 0;       // EditCaptcha as typed
    virtual bool removerEspacosDuplos() const = 0;  // ckRemoverEspacosDuplos
    virtual void desabilitarCaptcha() = 0;          // EditCaptcha disabled
    // Image1 shows the picture; throws ErroImagem when png is no picture.
    virtual void mostrarCaptcha(const QByteArray& png) = 0;
    virtual void mostrarSemCaptcha() = 0;  // Image1 says the query needs none
    virtual void liberarCaptcha() = 0;     // EditCaptcha cleared, enabled, focused
    virtual void focarCaptcha() = 0;
    // The sixteen result boxes, in CNPJ.TXT order, and ListCNAE2.
    virtual void mostrarResultado(const QStringList& valores, const QStringList& cnae2) = 0;
    virtual QStringList valoresDosCampos() const = 0;  // read back from the boxes
    virtual void iniciarContagem() = 0;                // Timer1
    virtual void pararContagem() = 0;
};

// How a query ended.
enum class FimConsultaCnpj {
    Sucesso,          // boxes filled, CNPJ.TXT written, countdown started
    CaptchaRecusado,  // the length test failed; nothing asked
    SemDados,         // the component answered without data: nothing shown
    Falha,            // error message shown and a new captcha asked for
};

class ConsultaCnpj {
  public:
    ConsultaCnpj(platform::CnpjLookup& componente, VisorConsultaCnpj& visor);

    // LabAtualizarCaptchaClick. Throws what the component or the picture
    // throws; the captcha box then stays disabled.
    void atualizarCaptcha();
    // ButBuscarClick. On a failure the message is shown, the cause goes to
    // the diagnostic log, and a new captcha is fetched (a fetch that fails
    // is reported in its own message box).
    FimConsultaCnpj buscar();

  private:
    void atualizarCaptchaInformando();

    platform::CnpjLookup& componente_;
    VisorConsultaCnpj& visor_;
};

// The digits of a CNPJ given with or without punctuation, at most 14: what
// the masked box takes, position by position (other characters cannot go
// into it).
QString digitosParaMascara(const QString& cnpj);

// The sixteen values of a result in CNPJ.TXT order, the opening date in the
// user's locale short date format.
QStringList valoresDoResultado(const platform::CnpjResult& resultado);
