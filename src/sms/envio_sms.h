// The SMS batch: reads the request, opens the modem, checks the line, sends
// the messages one by one and appends one result line per event to
// .\RETSMS.TXT. No widgets: every memo line and the end of the program go
// through the VisorEnvioSms the window gives it. Created and run on the
// SMS worker's thread, which owns it and its modem.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sms/sms_modem.h"
#include "sms/carregar_sms.h"

// What the worker asks of its window; each call returns once done.
class VisorEnvioSms {
  public:
    virtual ~VisorEnvioSms() = default;
    // One line appended to mmoLogSms, by the UI thread.
    virtual void atualizaMemo(const QString& texto) = 0;
    // The application told to terminate, by the UI thread.
    virtual void finalizarAppThread() = 0;
    // True once the close button was pressed: the batch stops after the
    // result line of the message being sent.
    virtual bool paradaPedida() const = 0;
};

using CriarModem =
    std::function<std::unique_ptr<platform::SmsModem>(const platform::ModemOptions&)>;

class EnvioSms {
  public:
    // limiteAtMs: the modem's AT time-out (setting SMS_AT_TIMEOUT_MS).
    EnvioSms(VisorEnvioSms& visor, CriarModem criarModem, int limiteAtMs);
    ~EnvioSms();

    // The worker's steps, once. A result line that cannot be written is no
    // case of the job: the error escapes and the program is not ended.
    void executar();

  private:
    bool carregarSms();
    bool ativarPorta();
    bool verificarLinha();
    void enviarMensagens();
    void enviarMensagem(int n);
    // "show": a memo line; "record": a line of RETSMS.TXT.
    void mostrar(const QString& texto);
    void registrar(const QString& linha, bool erro);
    void mostrarERegistrar(const QString& linha, bool erro);

    VisorEnvioSms& visor_;
    CriarModem criarModem_;
    int limiteAtMs_;
    std::unique_ptr<platform::SmsModem> ACBrSMS1;
    std::vector<MensagemSms> vfMensagens;  // the batch, in the request's order
    QString vfPorta;
    int vfModelo = 0;
    int vfVelocidade = 0;
    QString vpIndiceMsg;  // the modem's index of the last message sent; not used further
};

// The part of the modem's last answer a failed send records: from the first
// "CMS" to the end when it holds one, else the whole answer; line breaks and
// other control characters become single blanks, so the result stays one
// line; cut to a few hundred characters, as outside texts are.
QString parteDaResposta(const QString& resposta);
