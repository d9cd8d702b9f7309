// One complete e-mail send (the sender's enviarEmail): required values,
// composition, the login ladder, MAIL FROM, the recipients (with the
// alternative login name on a refused main recipient), nested sends for
// blind copies, DATA and QUIT, and every result text. Runs on the sender's
// worker thread; talks to the outside only through the result file, the
// failure route and the SMTP transports it is given.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "email/mensagem_email.h"
#include "email/requisicao_email.h"
#include "platform/smtp/smtp_options.h"

namespace platform {
class ErroSmtp;
class SmtpTransport;
}  // namespace platform

class EnvioEmail {
  public:
    // Receives the "ERRO: " text of a failure of the login, sender,
    // recipient or blind-copy steps; null: the result file gets it.
    using RotaFalha = std::function<void(const QString& texto)>;

    // Makes the transport of one send (the blind copies' nested sends get
    // one each); null: the real SMTP client.
    using FabricaTransporte =
        std::function<std::unique_ptr<platform::SmtpTransport>(const platform::SmtpOptions&)>;

    explicit EnvioEmail(RotaFalha rotaFalha = nullptr, FabricaTransporte fabrica = nullptr);

    // Sends email; true when the message was handed over and the session
    // closed. copiaOculta marks a nested blind-copy send (which writes no
    // success line). Throws ErroEntradaSaida when the result file cannot
    // be written.
    bool enviarEmail(const RequisicaoEmail& email, bool copiaOculta = false);
    // The text of the last failure of enviarEmail, whether it went to the
    // result file or the failure route; "" after a success.
    const QString& textoDaFalha() const { return textoDaFalha_; }

  private:
    bool validar(const RequisicaoEmail& email, qint64* porta);
    std::unique_ptr<MensagemEmail> compor(const RequisicaoEmail& email);
    bool entregar(const RequisicaoEmail& email, const MensagemEmail& mensagem, int porta,
                  bool copiaOculta);
    bool entregarEnvelope(platform::SmtpTransport& cliente, const RequisicaoEmail& email,
                          qint64 tamanho);
    bool enviarCopiasOcultas(platform::SmtpTransport& cliente, const RequisicaoEmail& email);
    bool falhar(const platform::ErroSmtp& erro, const QString& literal);
    // A failure for the result file whatever the route; one for the route.
    void informar(const QString& texto);
    void rotear(const QString& texto);

    RotaFalha rotaFalha_;
    FabricaTransporte fabrica_;
    QString textoDaFalha_;
};

// True while a nested blind-copy send runs (one flag for the process).
bool envioCopiaOcultaEmAndamento();
// The value that replaces the login name after a refused main recipient.
QString loginAlternativo(const QString& remetente);
