// Any bytes as the lines of an SMTP server's reply: the reply assembler never
// crashes, never keeps more than its bounds, and a complete reply has a
// three-digit code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/smtp/smtp_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kLinhas = 8;
    constexpr qint64 kBytes = 256;
    platform::SmtpReply resposta(kLinhas, kBytes);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype inicio = 0;
    while (inicio <= bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0) {
            fim = bytes.size();
        }
        resposta.addLine(bytes.sliced(inicio, fim - inicio));
        inicio = fim + 1;
    }
    if (resposta.lines().size() > kLinhas) {
        std::abort();
    }
    if (resposta.state() == platform::SmtpReply::State::Complete &&
        (resposta.code() < 0 || resposta.code() > 999)) {
        std::abort();
    }
    if (resposta.state() != platform::SmtpReply::State::Complete && resposta.code() != 0) {
        std::abort();
    }
    return 0;
}
