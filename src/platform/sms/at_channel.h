// One AT command exchange at a time over an open serial port: writes a
// command line (or a message text), then collects the modem's answer up to
// its final result code ("OK", "ERROR", "+CMS ERROR: <n>", "+CME ERROR:
// <n>") or the message prompt "> ". The whole answer must come within the
// time-out and stay within a size limit, so a modem that never answers,
// never ends its answer or floods the line fails in bounded time. Owned by
// the serial modem; the worker's thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSerialPort;

namespace platform {

struct AtAnswer {
    enum class Outcome { Ok, Error, Prompt };
    Outcome outcome = Outcome::Error;
    QStringList lines;  // information lines, without echo and blank lines
    QString result;     // the final result code line, or "> " for the prompt
};

class AtChannel {
  public:
    // Largest answer accepted, in bytes.
    static constexpr qsizetype kMaxAnswer = 1024;

    AtChannel(QSerialPort& port, int timeoutMs);

    // Sends line (CR added) and reads the answer; untilPrompt also ends it
    // at the "> " prompt. Throws ErroModem on time-out, an answer too long
    // or a device failure.
    AtAnswer command(const QByteArray& line, bool untilPrompt = false);
    // Sends raw bytes (a message text and its Ctrl-Z) and reads the answer.
    AtAnswer send(const QByteArray& bytes);
    // The last answer as received, bytes read as Latin-1.
    const QString& lastAnswer() const { return lastAnswer_; }

  private:
    void write(const QByteArray& bytes);
    AtAnswer read(const QByteArray& echo, bool untilPrompt);
    [[noreturn]] void fail(const QString& reason) const;

    QSerialPort& port_;
    int timeoutMs_;
    QString lastAnswer_;
};

}  // namespace platform
