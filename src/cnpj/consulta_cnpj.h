// The logic of the CNPJ lookup window, without widgets: the captcha refresh
// and the query with its checks, result boxes, CNPJ.TXT and countdown. The
// window (TF_CNPJPESQ) does what it is told through VisorConsultaCnpj.
// Owned by the window; called on the main thread. The component's network
// calls run on a thread of their own, one at a time, so the window keeps
// repainting and answering while a service is slow; what follows a call
// (the picture, the boxes, the file, the messages) is done back on the main
// thread.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <thread>

#include "platform/cnpj/cnpj_lookup.h"

// How a query or a captcha refresh ended.
enum class FimConsultaCnpj {
    Sucesso,            // boxes filled, CNPJ.TXT written, countdown started
    CaptchaAtualizado,  // a refresh showed the new captcha
    CnpjRecusado,       // "CNPJ inválido.": nothing asked, the captcha kept
    CaptchaRecusado,    // the length test failed; nothing asked
    SemDados,           // the component answered without data: nothing shown
    Falha,              // error message shown (a failed query also clears the boxes
                        // and asks for a new captcha)
};

// What the window is waiting for.
enum class EsperaCnpj {
    Nada,      // ready for the user
    Captcha,   // a captcha is being fetched
    Consulta,  // a query is under way
};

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
    // EditCaptcha cleared, enabled, and focused when focar is set.
    virtual void liberarCaptcha(bool focar) = 0;
    virtual void focarCaptcha() = 0;
    virtual void focarCnpj() = 0;
    // The sixteen result boxes, in CNPJ.TXT order, and ListCNAE2; empty
    // lists clear them.
    virtual void mostrarResultado(const QStringList& valores, const QStringList& cnae2) = 0;
    virtual QStringList valoresDosCampos() const = 0;  // read back from the boxes
    virtual void iniciarContagem() = 0;                // Timer1
    virtual void pararContagem() = 0;
    // "Consultar" is usable only while nothing is awaited; a query under way
    // shows as such.
    virtual void mostrarEspera(EsperaCnpj espera) = 0;
    // A query or a refresh the user asked for has ended, with all it does.
    virtual void terminou(FimConsultaCnpj fim) = 0;
};

class ConsultaCnpj {
  public:
    ConsultaCnpj(platform::CnpjLookup& componente, VisorConsultaCnpj& visor);
    // Cancels what is under way and waits for its thread.
    ~ConsultaCnpj();
    ConsultaCnpj(const ConsultaCnpj&) = delete;
    ConsultaCnpj& operator=(const ConsultaCnpj&) = delete;

    // LabAtualizarCaptchaClick: starts fetching a new captcha, which takes
    // the focus when focar is set; a captcha that cannot be fetched is
    // reported in a message box and leaves the captcha box disabled. Ignored
    // while something is awaited.
    void atualizarCaptcha(bool focar = true);
    // ButBuscarClick: checks the CNPJ and the captcha, then starts the
    // query. On a failure the message is shown, the cause goes to the
    // diagnostic log, the boxes are cleared and a new captcha is fetched.
    // Ignored while something is awaited.
    void buscar();
    EsperaCnpj espera() const { return espera_; }
    // The window is closing: whatever is under way is dropped at once and
    // nothing more is shown.
    void cancelar();

  private:
    using Trabalho = std::function<void()>;
    using Depois = std::function<void(const std::exception_ptr&)>;

    // Runs trabalho on the worker thread, then depois (with its error, if
    // any) back on the main thread, unless cancelled meanwhile.
    void emSegundoPlano(EsperaCnpj espera, Trabalho trabalho, Depois depois);
    void esperarTrabalho();
    void captchaRecebido(const QByteArray& png, bool focar, const std::exception_ptr& erro);
    void consultaRecebida(const std::optional<platform::CnpjResult>& resultado,
                          const std::exception_ptr& erro);
    void terminar(FimConsultaCnpj fim);

    platform::CnpjLookup& componente_;
    VisorConsultaCnpj& visor_;
    QObject retorno_;  // main thread: receives what the worker hands back
    std::thread trabalho_;
    EsperaCnpj espera_ = EsperaCnpj::Nada;
    bool cancelada_ = false;
    bool consultaFalhou_ = false;  // the captcha being fetched follows a failed query
};

// The digits of a CNPJ given with or without punctuation, at most 14: what
// the masked box takes, position by position (other characters cannot go
// into it).
QString digitosParaMascara(const QString& cnpj);

// True for 14 digits (punctuation and blanks aside) whose two check digits
// are right (modulo 11, as the federal revenue service computes them).
bool cnpjValido(const QString& cnpj);

// The sixteen values of a result in CNPJ.TXT order, the opening date in the
// user's locale short date format.
QStringList valoresDoResultado(const platform::CnpjResult& resultado);
