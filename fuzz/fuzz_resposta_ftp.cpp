// Any bytes as one line of an FTP server's reply: the parser never crashes, a
// code it finds is the line's first three digits, and the kept text is
// bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/ftp/ftp_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView linha(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto resposta = platform::parseFtpReplyLine(linha);
    if (!resposta) {
        return 0;
    }
    const int codigo = (data[0] - '0') * 100 + (data[1] - '0') * 10 + (data[2] - '0');
    if (resposta->code != codigo || resposta->code < 100 || resposta->code > 599 ||
        resposta->text.size() > platform::kMaxFtpReplyText) {
        std::abort();
    }
    return 0;
}
