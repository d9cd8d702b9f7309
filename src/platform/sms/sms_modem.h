// The GSM modem that sends the SMS batch: the operations the job relies on
// (activate, line check, send returning the message index, last answer)
// behind one interface, with the serial implementation over QSerialPort.
// Owned by the SMS worker; used on the worker's thread only, every call
// blocks for at most the AT time-out per command.
#pragma once

#include <QString>
#include <memory>

#include "base/erros.h"

namespace platform {

struct ModemOptions {
    // Modem model as the caller numbers them: 0 none (activation fails),
    // 1 Daruma, 2 ZTE, 3 generic. Default: 0.
    int model = 0;
    // Serial device: a full path (/dev/ttyUSB0, /dev/pts/7), a name under
    // /dev (ttyUSB0) or a Windows port (COM3). Default: empty.
    QString port;
    // Bits per second; 8 data bits, no parity, 1 stop bit, no flow control.
    // Default: 0 (the port's own speed is left alone).
    int baudRate = 0;
    // Time allowed for the modem's whole answer to one AT command, in
    // milliseconds. Default: 10000.
    int atTimeoutMs = 10000;
};

// A modem operation failed; the message says why in the user's language.
class ErroModem : public Erro {
  public:
    using Erro::Erro;
};

// A message refused before the modem was asked: it cannot be sent as it
// stands (a text over 160 characters, a number that is no number). The
// modem's last answer has nothing to do with it.
class ErroMensagemRecusada : public ErroModem {
  public:
    using ErroModem::ErroModem;
};

class SmsModem {
  public:
    virtual ~SmsModem() = default;
    // True once the port is open.
    virtual bool isActive() const = 0;
    // Opens the serial port for the model; does not talk to the modem.
    // Throws ErroModem (model none or unknown, port that cannot be opened).
    virtual void activate() = 0;
    // Asks the modem whether it answers and is registered on the network
    // (home or roaming); the first check also sets the modem up for text
    // messages. False when it answers but is not registered. Throws
    // ErroModem when the port is not open, the modem does not answer in
    // time, refuses the set-up or the device fails.
    virtual bool checkLine() = 0;
    // Sends one text message (at most 160 characters of the GSM alphabet; no
    // splitting) to number (digits after an optional leading "+") after
    // repeating the line check, and returns the index the modem gave it.
    // Throws ErroMensagemRecusada, before any command, for a text too long
    // or a number that is no number; ErroModem on any other failure or
    // refusal.
    virtual QString sendMessage(const QString& number, const QString& text) = 0;
    // The modem's answer to the last command, as received ("" before any).
    virtual QString lastAnswer() const = 0;
};

// The modem on a serial port.
std::unique_ptr<SmsModem> createSerialModem(const ModemOptions& options);

}  // namespace platform
