// SMTP authentication mechanisms (RFC 4954): which one to use among those
// a server offers, and the client's answers. Pure functions; any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

enum class SmtpAuthMechanism { None, CramMd5, Plain, Login };

// The mechanism to use, given the words after "AUTH" in the EHLO reply:
// CRAM-MD5 (the password never travels), else PLAIN, else LOGIN.
SmtpAuthMechanism chooseAuthMechanism(const QStringList& offered);
// The mechanism's name as sent after "AUTH ".
QByteArray authMechanismName(SmtpAuthMechanism mechanism);
// PLAIN initial response: base64 of "\0user\0password".
QByteArray plainAuthResponse(const QString& user, const QString& password);
// CRAM-MD5 answer to the server's base64 challenge: base64 of the user, a
// blank and the hex HMAC-MD5 of the challenge keyed with the password.
QByteArray cramMd5Response(const QString& user, const QString& password,
                           const QByteArray& base64Challenge);

}  // namespace platform
