// SmsModem over QSerialPort, speaking the GSM text-mode AT dialogue of
// 3GPP TS 27.005/27.007.
#include <QSerialPort>
#include <QStringList>
#include <optional>

#include "platform/sms/at_channel.h"
#include "platform/sms/gsm_alphabet.h"
#include "platform/sms/modem_models.h"
#include "platform/sms/sms_modem.h"

namespace platform {

namespace {

// Characters of one message; longer texts are not split.
constexpr qsizetype kMaxTexto = 160;
constexpr char kCtrlZ = 0x1A;
constexpr char kEsc = 0x1B;

// Registration states of +CREG that mean "on line": 1 home, 5 roaming.
bool registrado(const QStringList& linhas) {
    for (const QString& linha : linhas) {
        if (!linha.startsWith(QLatin1String("+CREG:"))) {
            continue;
        }
        const QStringList campos = linha.mid(6).split(u',');
        if (campos.size() >= 2) {
            const QString estado = campos[1].trimmed();
            return estado == QLatin1String("1") || estado == QLatin1String("5");
        }
    }
    return false;
}

// The index of "+CMGS: <index>", or nullopt.
std::optional<QString> indiceEnviado(const QStringList& linhas) {
    for (const QString& linha : linhas) {
        if (linha.startsWith(QLatin1String("+CMGS:"))) {
            return linha.mid(6).trimmed();
        }
    }
    return std::nullopt;
}

// Digits after an optional leading "+": nothing that could end or break
// the command line (a quote, a control character) or reach someone else.
bool numeroAceitavel(const QString& numero) {
    const qsizetype inicio = numero.startsWith(u'+') ? 1 : 0;
    if (numero.size() <= inicio) {
        return false;
    }
    for (qsizetype i = inicio; i < numero.size(); ++i) {
        if (numero[i] < u'0' || numero[i] > u'9') {
            return false;
        }
    }
    return true;
}

class SerialSmsModem : public SmsModem {
  public:
    explicit SerialSmsModem(const ModemOptions& options)
        : options_(options), channel_(port_, options.atTimeoutMs) {}

    bool isActive() const override { return port_.isOpen(); }

    void activate() override {
        model_ = findModemModel(options_.model);
        if (model_ == nullptr) {
            throw ErroModem(
                options_.model == 0
                    ? QStringLiteral("Modelo de modem não definido")
                    : QStringLiteral("Modelo de modem desconhecido: %1").arg(options_.model));
        }
        port_.setPortName(options_.port);
        if (!port_.open(QIODevice::ReadWrite)) {
            throw ErroModem(QStringLiteral("Não foi possível abrir a porta %1: %2")
                                .arg(options_.port, port_.errorString()));
        }
        if (!configurarPorta()) {
            const QString motivo = port_.errorString();
            port_.close();
            throw ErroModem(QStringLiteral("Não foi possível configurar a porta %1: %2")
                                .arg(options_.port, motivo));
        }
    }

    bool checkLine() override {
        if (!port_.isOpen()) {
            throw ErroModem(QStringLiteral("A porta de comunicação não está aberta"));
        }
        if (channel_.command("AT").outcome != AtAnswer::Outcome::Ok) {
            return false;
        }
        if (!preparado_) {
            prepararModem();
        }
        const AtAnswer registro = channel_.command("AT+CREG?");
        return registro.outcome == AtAnswer::Outcome::Ok && registrado(registro.lines);
    }

    QString sendMessage(const QString& number, const QString& text) override {
        const QByteArray bytes = toGsmAlphabet(text);
        if (bytes.size() > kMaxTexto) {
            throw ErroMensagemRecusada(
                QStringLiteral("Mensagem com mais de %1 caracteres").arg(kMaxTexto));
        }
        if (!numeroAceitavel(number)) {
            throw ErroMensagemRecusada(QStringLiteral("número de telefone inválido"));
        }
        if (!checkLine()) {
            throw ErroModem(QStringLiteral("Modem não está em linha"));
        }
        AtAnswer envio;
        try {
            const AtAnswer convite = channel_.command(
                QByteArrayLiteral("AT+CMGS=\"") + number.toLatin1() + '"', /*untilPrompt=*/true);
            if (convite.outcome != AtAnswer::Outcome::Prompt) {
                throw ErroModem(
                    QStringLiteral("O modem recusou a mensagem: %1").arg(convite.result));
            }
            envio = channel_.send(bytes + kCtrlZ);
        } catch (const ErroModem&) {
            abandonarTexto();
            throw;
        }
        const std::optional<QString> indice = indiceEnviado(envio.lines);
        if (envio.outcome != AtAnswer::Outcome::Ok || !indice) {
            throw ErroModem(QStringLiteral("O modem recusou a mensagem: %1").arg(envio.result));
        }
        return *indice;
    }

    QString lastAnswer() const override { return channel_.lastAnswer(); }

  private:
    bool configurarPorta() {
        return (options_.baudRate == 0 || port_.setBaudRate(options_.baudRate)) &&
               port_.setDataBits(QSerialPort::Data8) && port_.setParity(QSerialPort::NoParity) &&
               port_.setStopBits(QSerialPort::OneStop) &&
               port_.setFlowControl(QSerialPort::NoFlowControl);
    }

    // Echo off, the model's own set-up, text mode, GSM character set.
    void prepararModem() {
        QByteArrayList comandos{"ATE0"};
        comandos += model_->setUp;
        comandos += QByteArrayList{"AT+CMGF=1", "AT+CSCS=\"GSM\""};
        for (const QByteArray& comando : comandos) {
            const AtAnswer resposta = channel_.command(comando);
            if (resposta.outcome != AtAnswer::Outcome::Ok) {
                throw ErroModem(QStringLiteral("O modem %1 recusou %2: %3")
                                    .arg(QString::fromUtf8(model_->name),
                                         QString::fromLatin1(comando), resposta.result));
            }
        }
        preparado_ = true;
    }

    // A modem still waiting for the text of a message is told to drop it,
    // so the next command is not taken as text. Best effort: the modem may
    // be gone already.
    void abandonarTexto() {
        port_.write(QByteArray(1, kEsc));
        port_.waitForBytesWritten(100);
    }

    ModemOptions options_;
    QSerialPort port_;
    AtChannel channel_;
    const ModemModel* model_ = nullptr;
    bool preparado_ = false;
};

}  // namespace

std::unique_ptr<SmsModem> createSerialModem(const ModemOptions& options) {
    return std::make_unique<SerialSmsModem>(options);
}

}  // namespace platform
