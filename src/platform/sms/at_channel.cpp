/*
 * Runs write-then-read exchanges with a modem. command() and send() go through write(), which
 * first drops stale input, and then read(), which gathers bytes until parseAnswer() finds an end.
 * An error answer from the modem comes back as an outcome, while device failures, time-outs and
 * overlong answers are thrown as ErroModem. lastAnswer_ is emptied by write() and filled however
 * read() ends, so it also shows the partial answer behind an exception.
 */
#include "platform/sms/at_channel.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <optional>

#include "platform/sms/sms_modem.h"

namespace platform {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The +CMS and +CME forms are matched by prefix because a number follows them. nullopt marks an
// ordinary information line.
std::optional<AtAnswer::Outcome> finalResultCode(const QByteArray& line) {
    if (line == "OK") {
        return AtAnswer::Outcome::Ok;
    }
    if (line == "ERROR" || line.startsWith("+CMS ERROR:") || line.startsWith("+CME ERROR:") ||
        line == "COMMAND NOT SUPPORT") {
        return AtAnswer::Outcome::Error;
    }
    return std::nullopt;
}

// The answer held by received when it is complete: a final result code on
// a line of its own, or (untilPrompt) the prompt after the last line break.
std::optional<AtAnswer> parseAnswer(const QByteArray& received, const QByteArray& echo,
                                    bool untilPrompt) {
    // Parses from the first byte on every call, so no state is kept between reads. With echo
    // "AT+CREG?", the bytes "AT+CREG?\r\r\n+CREG: 0,1\r\n\r\nOK\r\n" give one line, "+CREG: 0,1",
    // and the result "OK": the echo and the empty pieces between CR and LF are skipped. An "OK"
    // whose line break has not arrived yet does not count.
    AtAnswer answer;
    qsizetype start = 0;
    for (qsizetype i = 0; i < received.size(); ++i) {
        if (!isLineEnd(received[i])) {
            continue;
        }
        const QByteArray line = received.mid(start, i - start).trimmed();
        start = i + 1;
        if (line.isEmpty() || (!echo.isEmpty() && line == echo)) {
            continue;
        }
        if (const auto outcome = finalResultCode(line)) {
            answer.outcome = *outcome;
            answer.result = QString::fromLatin1(line);
            return answer;
        }
        answer.lines.append(QString::fromLatin1(line));
    }
    // The prompt comes without a line break, so it is looked for in the remainder after the last
    // one. Trimming accepts ">" before its space has arrived.
    if (untilPrompt && received.mid(start).trimmed() == ">") {
        answer.outcome = AtAnswer::Outcome::Prompt;
        answer.result = QStringLiteral("> ");
        return answer;
    }
    return std::nullopt;
}

}  // namespace

AtChannel::AtChannel(QSerialPort& port, int timeoutMs) : port_(port), timeoutMs_(timeoutMs) {}

AtAnswer AtChannel::command(const QByteArray& line, bool untilPrompt) {
    write(line + '\r');
    return read(line, untilPrompt);
}

AtAnswer AtChannel::send(const QByteArray& bytes) {
    write(bytes);
    // With an empty echo nothing is skipped as an echo, and read() words its errors for a message
    // text instead of a command.
    return read(QByteArray(), false);
}

void AtChannel::fail(const QString& reason) const {
    throw ErroModem(reason);
}

void AtChannel::write(const QByteArray& bytes) {
    lastAnswer_.clear();
    // Whatever the modem said unasked since the last answer is not part of
    // the next one.
    port_.clear(QSerialPort::Input);
    port_.readAll();
    port_.clearError();
    if (port_.write(bytes) != bytes.size()) {
        fail(QStringLiteral("Falha ao escrever no modem: %1").arg(port_.errorString()));
    }
    // One deadline is shared by the waits below; each is given at least 1 ms.
    const QDeadlineTimer deadline(timeoutMs_);
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(
                static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            fail(port_.error() == QSerialPort::TimeoutError
                     ? QStringLiteral("O modem não aceitou os dados em %1 ms").arg(timeoutMs_)
                     : QStringLiteral("Falha ao escrever no modem: %1").arg(port_.errorString()));
        }
    }
}

AtAnswer AtChannel::read(const QByteArray& echo, bool untilPrompt) {
    // Set once for the whole answer, so a modem that sends a byte now and then does not extend it.
    const QDeadlineTimer deadline(timeoutMs_);
    const QString what = echo.isEmpty()
                             ? QStringLiteral("ao texto da mensagem")
                             : QStringLiteral("ao comando %1").arg(QString::fromLatin1(echo));
    QByteArray received;
    for (;;) {
        // Waiting for the write may already have brought part of the answer.
        received += port_.read(kMaxAnswer + 1 - received.size());
        if (const auto answer = parseAnswer(received, echo, untilPrompt)) {
            lastAnswer_ = QString::fromLatin1(received);
            return *answer;
        }
        // The read above asks for at most one byte over the limit: 1025 bytes are enough to know
        // that 1024 were exceeded. A complete answer has already been returned by then.
        if (received.size() > kMaxAnswer) {
            lastAnswer_ = QString::fromLatin1(received.left(kMaxAnswer));
            fail(QStringLiteral("O modem enviou uma resposta longa demais %1 (mais de %2 bytes)")
                     .arg(what)
                     .arg(kMaxAnswer));
        }
        if (deadline.hasExpired()) {
            lastAnswer_ = QString::fromLatin1(received);
            fail((received.isEmpty()
                      ? QStringLiteral("O modem não respondeu %1 em %2 ms")
                      : QStringLiteral("O modem não concluiu a resposta %1 em %2 ms"))
                     .arg(what)
                     .arg(timeoutMs_));
        }
        port_.clearError();
        if (!port_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            // A time-out is not thrown here: the loop reads and parses once more, and the deadline
            // check then decides.
            if (port_.error() != QSerialPort::TimeoutError) {
                lastAnswer_ = QString::fromLatin1(received);
                fail(QStringLiteral("Falha na comunicação com o modem: %1")
                         .arg(port_.errorString()));
            }
        }
    }
}

}  // namespace platform
