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
constexpr qsizetype kMaxText = 160;
// Ctrl-Z ends the text and has the modem send it; Esc leaves text entry without sending.
constexpr char kCtrlZ = 0x1A;
constexpr char kEsc = 0x1B;

// Registration states of +CREG that mean "on line": 1 home, 5 roaming.
bool isRegistered(const QStringList& lines) {
    // "+CREG: 0,1" splits into " 0" and "1", and the second field is the state, so this one is
    // registered; "+CREG: 0,2" is not. A line with a single field is the form a modem sends
    // unasked, not the reply to the query, and is passed over.
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("+CREG:"))) {
            continue;
        }
        const QStringList fields = line.mid(6).split(u',');
        if (fields.size() >= 2) {
            const QString state = fields[1].trimmed();
            return state == QLatin1String("1") || state == QLatin1String("5");
        }
    }
    return false;
}

// The index of "+CMGS: <index>", or nullopt.
std::optional<QString> sentIndex(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("+CMGS:"))) {
            return line.mid(6).trimmed();
        }
    }
    return std::nullopt;
}

// Digits after an optional leading "+": nothing that could end or break
// the command line (a quote, a control character) or reach someone else.
bool isAcceptableNumber(const QString& number) {
    // A lone "+" or an empty number is refused by the size test. The comparison with '0' and '9'
    // also keeps out digits of other scripts, which isDigit() would accept and toLatin1() could
    // not represent.
    const qsizetype start = number.startsWith(u'+') ? 1 : 0;
    if (number.size() <= start) {
        return false;
    }
    for (qsizetype i = start; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9') {
            return false;
        }
    }
    return true;
}

// Drives one modem: activate() opens the port, checkLine() probes the modem and prepares it once,
// and sendMessage() runs checkLine() before each message. An exception leaves the port open once
// activate() has succeeded, so the caller can go on with the next message.
class SerialSmsModem : public SmsModem {
  public:
    explicit SerialSmsModem(const ModemOptions& options)
        : options_(options), channel_(port_, options.atTimeoutMs) {}

    bool isActive() const override { return port_.isOpen(); }

    void activate() override {
        // Looked up before the port is opened, so a wrong model number leaves the port untouched.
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
        if (!setUpPort()) {
            // Copied before close(), which resets the port's error text. Closing makes isActive()
            // false again after the failed set-up.
            const QString reason = port_.errorString();
            port_.close();
            throw ErroModem(QStringLiteral("Não foi possível configurar a porta %1: %2")
                                .arg(options_.port, reason));
        }
    }

    bool checkLine() override {
        if (!port_.isOpen()) {
            throw ErroModem(QStringLiteral("A porta de comunicação não está aberta"));
        }
        // False means that the modem answered with an error; a modem that stays silent makes the
        // channel throw ErroModem instead.
        if (channel_.command("AT").outcome != AtAnswer::Outcome::Ok) {
            return false;
        }
        if (!prepared_) {
            prepareModem();
        }
        const AtAnswer registration = channel_.command("AT+CREG?");
        return registration.outcome == AtAnswer::Outcome::Ok && isRegistered(registration.lines);
    }

    QString sendMessage(const QString& number, const QString& text) override {
        // Text and number are checked before anything is sent, and a fault in them is thrown as
        // ErroMensagemRecusada, apart from the ErroModem of a modem failure. The limit counts
        // converted bytes, one per code point: 160 pass, 161 are refused.
        const QByteArray bytes = toGsmAlphabet(text);
        if (bytes.size() > kMaxText) {
            throw ErroMensagemRecusada(
                QStringLiteral("Mensagem com mais de %1 caracteres").arg(kMaxText));
        }
        if (!isAcceptableNumber(number)) {
            throw ErroMensagemRecusada(QStringLiteral("número de telefone inválido"));
        }
        if (!checkLine()) {
            throw ErroModem(QStringLiteral("Modem não está em linha"));
        }
        AtAnswer sent;
        try {
            // The message goes in two steps: the command with the number, answered by the prompt,
            // and then the text ended by Ctrl-Z. Text sent without the prompt would be read as a
            // command.
            const AtAnswer prompt = channel_.command(
                QByteArrayLiteral("AT+CMGS=\"") + number.toLatin1() + '"', /*untilPrompt=*/true);
            if (prompt.outcome != AtAnswer::Outcome::Prompt) {
                throw ErroModem(
                    QStringLiteral("O modem recusou a mensagem: %1").arg(prompt.result));
            }
            sent = channel_.send(bytes + kCtrlZ);
        } catch (const ErroModem&) {
            // The modem may be in text entry whichever step failed, so Esc is sent before the
            // original exception goes on to the caller.
            abandonText();
            throw;
        }
        const std::optional<QString> index = sentIndex(sent.lines);
        // Tested outside the try block: a final result has arrived, so text entry is over and no
        // Esc is needed. An "OK" without a "+CMGS:" line also counts as a refusal, since there is
        // no index to return.
        if (sent.outcome != AtAnswer::Outcome::Ok || !index) {
            throw ErroModem(QStringLiteral("O modem recusou a mensagem: %1").arg(sent.result));
        }
        return *index;
    }

    QString lastAnswer() const override { return channel_.lastAnswer(); }

  private:
    bool setUpPort() {
        // A baud rate of 0 leaves the port's current rate alone. The chain stops at the first
        // setting that fails, so errorString() in activate() tells about that one.
        return (options_.baudRate == 0 || port_.setBaudRate(options_.baudRate)) &&
               port_.setDataBits(QSerialPort::Data8) && port_.setParity(QSerialPort::NoParity) &&
               port_.setStopBits(QSerialPort::OneStop) &&
               port_.setFlowControl(QSerialPort::NoFlowControl);
    }

    // Echo off, the model's own set-up, text mode, GSM character set.
    void prepareModem() {
        // Text mode has to be on before AT+CMGS, which takes a quoted number only in that mode,
        // and the GSM character set matches the bytes toGsmAlphabet() makes. model_ is not null
        // here: checkLine() demands an open port, and activate() opens it only for a known model.
        QByteArrayList commands{"ATE0"};
        commands += model_->setUp;
        commands += QByteArrayList{"AT+CMGF=1", "AT+CSCS=\"GSM\""};
        for (const QByteArray& command : commands) {
            const AtAnswer answer = channel_.command(command);
            if (answer.outcome != AtAnswer::Outcome::Ok) {
                throw ErroModem(QStringLiteral("O modem %1 recusou %2: %3")
                                    .arg(QString::fromUtf8(model_->name),
                                         QString::fromLatin1(command), answer.result));
            }
        }
        // Set only after the last command was accepted, so a set-up that fails halfway is run
        // again from the start at the next checkLine().
        prepared_ = true;
    }

    // A modem still waiting for the text of a message is told to drop it,
    // so the next command is not taken as text. Best effort: the modem may
    // be gone already.
    void abandonText() {
        // Written straight to the port: going through channel_ would clear lastAnswer() and could
        // throw in place of the error being reported. Whatever the modem replies is dropped by the
        // channel's next write.
        port_.write(QByteArray(1, kEsc));
        port_.waitForBytesWritten(100);
    }

    ModemOptions options_;
    // Declared before channel_, which keeps a reference to it, so the port is built first and
    // destroyed last.
    QSerialPort port_;
    AtChannel channel_;
    const ModemModel* model_ = nullptr;
    bool prepared_ = false;
};

}  // namespace

std::unique_ptr<SmsModem> createSerialModem(const ModemOptions& options) {
    // No port is opened yet; a wrong model or a missing port shows only in activate().
    return std::make_unique<SerialSmsModem>(options);
}

}  // namespace platform
