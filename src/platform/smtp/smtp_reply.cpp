/*
 * Checks each line in turn against the limits, the shape of its code and the code of the earlier
 * lines, and settles the reply's state from that.
 */
#include "platform/smtp/smtp_reply.h"

namespace platform {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

SmtpReply::State SmtpReply::addLine(QByteArrayView line) {
    if (state_ != State::Incomplete) {
        return state_;
    }
    // The check comes before storing, so with maxLines_ at 100 the 101st line is refused. value(0)
    // gives an empty string when the very first line is already too big.
    if (lines_.size() >= maxLines_ || bytes_ + line.size() > maxBytes_) {
        lines_ = QStringList{lines_.value(0),
                             QStringLiteral("(resposta cortada: mais de %1 linhas ou %2 bytes)")
                                 .arg(maxLines_)
                                 .arg(maxBytes_)};
        state_ = State::TooLong;
        return state_;
    }
    bytes_ += line.size();
    lines_.append(QString::fromUtf8(line));
    if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2]) ||
        (line.size() > 3 && line[3] != ' ' && line[3] != '-')) {
        state_ = State::Malformed;
        return state_;
    }
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    // code_ is still 0 on the first line, which has nothing to match.
    if (code_ != 0 && code != code_) {
        state_ = State::Malformed;  // every line of a reply carries the same code
        return state_;
    }
    code_ = code;
    if (line.size() == 3 || line[3] == ' ') {
        state_ = State::Complete;
    }
    return state_;
}

}  // namespace platform
