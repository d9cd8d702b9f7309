// Settings of one SMTP connection (SmtpClient). A plain value type; the
// e-mail sender fills one per send on its worker thread.
#pragma once

#include <QString>

namespace platform {

struct SmtpOptions {
    QString host;              // server host name or address; required
    int port = 25;             // TCP port; outside 1..65535 the connection fails
    QString user;              // login name; empty: no authentication
    QString password;          // login password; never logged or written anywhere
    bool implicitTls = false;  // TLS from the first byte (SMTPS, usually port 465)
    bool startTls = true;      // upgrade with STARTTLS when the server offers it
    // Limit of every wait for the server: connecting, the TLS handshake, a
    // write that makes no progress, and a whole reply (all its lines).
    int timeoutMs = 60000;
    // Limit of the reply to the end of the message, which servers give only
    // once they have scanned it (RFC 5321 4.5.3.2 asks for 10 minutes).
    int dataReplyTimeoutMs = 600000;
    int maxReplyLines = 100;           // a reply with more lines is refused (EHLO sends about 10)
    qint64 maxReplyBytes = 64 * 1024;  // a reply with more bytes is refused
    QString extraCaFile;               // PEM bundle trusted besides the system store; "" for none
};

}  // namespace platform
