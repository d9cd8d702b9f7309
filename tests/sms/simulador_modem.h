// A GSM modem for the tests: simulador_modem.py on a pseudo-terminal,
// answering the AT dialogue as told (refused numbers, silence, no
// registration, slow answers, noise, a line that goes dead). Started by a
// test, stopped with the object.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimuladorModem {
  public:
    // opcoes: the simulator's options ("--refuse", "11999990000", ...).
    explicit SimuladorModem(const QStringList& opcoes = {});
    ~SimuladorModem();

    // The device to write as "porta" (/dev/pts/N).
    const QString& porta() const { return porta_; }
    // The commands received, in order ("AT", "AT+CMGF=1", ...).
    QStringList comandos() const;
    // The messages accepted, as "<number>\t<text>".
    QStringList mensagens() const;

  private:
    QStringList registro(const QString& prefixo) const;

    QTemporaryDir pasta_;
    QProcess processo_;
    QString porta_;
};
