/*
 * Turns one raw server line into a code, an end-of-reply flag and a shortened text.
 */
#include "platform/ftp/ftp_reply.h"

#include "base/texto_externo.h"

namespace platform {

std::optional<FtpReplyLine> parseFtpReplyLine(QByteArrayView line) {
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r')) {
        line.chop(1);
    }
    // The size test comes first so that the indexes stay in range; "226-x" passes, while "22" and
    // "2265" do not.
    if (line.size() < 3 || line[0] < '1' || line[0] > '5' || line[1] < '0' || line[1] > '9' ||
        line[2] < '0' || line[2] > '9' || (line.size() > 3 && line[3] != ' ' && line[3] != '-')) {
        return std::nullopt;
    }
    FtpReplyLine reply;
    reply.code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    reply.last = line.size() == 3 || line[3] == ' ';
    reply.text = encurtarTextoExterno(QString::fromUtf8(line).trimmed());
    return reply;
}

}  // namespace platform
