// One line of an FTP server's reply (RFC 959 section 4.2): "ddd text" ends a
// reply, "ddd-text" and lines without a code continue it. The FTP client
// keeps the last final line to put the server's own words into its errors.
// Stateless; any thread (the fuzz target feeds it arbitrary bytes).
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

struct FtpReplyLine {
    int code = 0;       // 100 to 599
    bool last = false;  // "ddd " or a bare "ddd": the reply ends here
    QString text;       // the line without its line end, cut as outside texts are
};

// The kept text is never longer than this (base/texto_externo.h cuts it
// to a few hundred characters and says how many were left out).
inline constexpr qsizetype kMaxFtpReplyText = 512;

// The line parsed, or nothing when it carries no reply code (a continuation
// line in the middle of a multi-line reply, or garbage).
std::optional<FtpReplyLine> parseFtpReplyLine(QByteArrayView line);

}  // namespace platform
