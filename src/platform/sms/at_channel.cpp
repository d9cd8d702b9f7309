#include "platform/sms/at_channel.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <optional>

#include "platform/sms/sms_modem.h"

namespace platform {

namespace {

bool terminaLinha(char c) {
    return c == '\r' || c == '\n';
}

std::optional<AtAnswer::Outcome> codigoFinal(const QByteArray& linha) {
    if (linha == "OK") {
        return AtAnswer::Outcome::Ok;
    }
    if (linha == "ERROR" || linha.startsWith("+CMS ERROR:") || linha.startsWith("+CME ERROR:") ||
        linha == "COMMAND NOT SUPPORT") {
        return AtAnswer::Outcome::Error;
    }
    return std::nullopt;
}

// The answer held by recebido when it is complete: a final result code on
// a line of its own, or (untilPrompt) the prompt after the last line break.
std::optional<AtAnswer> interpretar(const QByteArray& recebido, const QByteArray& eco,
                                    bool untilPrompt) {
    AtAnswer resposta;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < recebido.size(); ++i) {
        if (!terminaLinha(recebido[i])) {
            continue;
        }
        const QByteArray linha = recebido.mid(inicio, i - inicio).trimmed();
        inicio = i + 1;
        if (linha.isEmpty() || (!eco.isEmpty() && linha == eco)) {
            continue;
        }
        if (const auto desfecho = codigoFinal(linha)) {
            resposta.outcome = *desfecho;
            resposta.result = QString::fromLatin1(linha);
            return resposta;
        }
        resposta.lines.append(QString::fromLatin1(linha));
    }
    if (untilPrompt && recebido.mid(inicio).trimmed() == ">") {
        resposta.outcome = AtAnswer::Outcome::Prompt;
        resposta.result = QStringLiteral("> ");
        return resposta;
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
    const QDeadlineTimer prazo(timeoutMs_);
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(static_cast<int>(qMax<qint64>(1, prazo.remainingTime())))) {
            fail(port_.error() == QSerialPort::TimeoutError
                     ? QStringLiteral("O modem não aceitou os dados em %1 ms").arg(timeoutMs_)
                     : QStringLiteral("Falha ao escrever no modem: %1").arg(port_.errorString()));
        }
    }
}

AtAnswer AtChannel::read(const QByteArray& echo, bool untilPrompt) {
    const QDeadlineTimer prazo(timeoutMs_);
    const QString oQue = echo.isEmpty()
                             ? QStringLiteral("ao texto da mensagem")
                             : QStringLiteral("ao comando %1").arg(QString::fromLatin1(echo));
    QByteArray recebido;
    for (;;) {
        // Waiting for the write may already have brought part of the answer.
        recebido += port_.read(kMaxAnswer + 1 - recebido.size());
        if (const auto resposta = interpretar(recebido, echo, untilPrompt)) {
            lastAnswer_ = QString::fromLatin1(recebido);
            return *resposta;
        }
        if (recebido.size() > kMaxAnswer) {
            lastAnswer_ = QString::fromLatin1(recebido.left(kMaxAnswer));
            fail(QStringLiteral("O modem enviou uma resposta longa demais %1 (mais de %2 bytes)")
                     .arg(oQue)
                     .arg(kMaxAnswer));
        }
        if (prazo.hasExpired()) {
            lastAnswer_ = QString::fromLatin1(recebido);
            fail((recebido.isEmpty()
                      ? QStringLiteral("O modem não respondeu %1 em %2 ms")
                      : QStringLiteral("O modem não concluiu a resposta %1 em %2 ms"))
                     .arg(oQue)
                     .arg(timeoutMs_));
        }
        port_.clearError();
        if (!port_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, prazo.remainingTime())))) {
            if (port_.error() != QSerialPort::TimeoutError) {
                lastAnswer_ = QString::fromLatin1(recebido);
                fail(QStringLiteral("Falha na comunicação com o modem: %1")
                         .arg(port_.errorString()));
            }
        }
    }
}

}  // namespace platform
