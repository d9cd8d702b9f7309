// One SMTP reply (RFC 5321 section 4.2) assembled from its lines: "250-..."
// goes on, "250 ..." or a bare "250" ends it. The reply is bounded in lines
// and bytes, so a server that never ends its reply cannot fill memory.
// Value type, used by SmtpClient on its own thread; the fuzz target feeds it
// arbitrary lines.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace platform {

class SmtpReply {
  public:
    enum class State {
        Incomplete,  // more lines to come
        Complete,    // the last line arrived; code() holds the reply code
        Malformed,   // a line that is not "ddd", "ddd text" or "ddd-text"
        TooLong,     // more lines or bytes than allowed
    };

    SmtpReply(int maxLines, qint64 maxBytes) : maxLines_(maxLines), maxBytes_(maxBytes) {}

    // Adds one line, without its CR LF; returns the new state. Lines after
    // the reply has ended (or failed) are ignored.
    State addLine(QByteArrayView line);

    State state() const { return state_; }
    // The reply code (200 to 599... as sent, three digits), 0 until Complete.
    int code() const { return state_ == State::Complete ? code_ : 0; }
    // The lines as received (UTF-8, invalid bytes replaced). When the reply
    // was cut, its first line and a note saying so.
    const QStringList& lines() const { return lines_; }

  private:
    int maxLines_;
    qint64 maxBytes_;
    qint64 bytes_ = 0;
    int code_ = 0;
    State state_ = State::Incomplete;
    QStringList lines_;
};

}  // namespace platform
