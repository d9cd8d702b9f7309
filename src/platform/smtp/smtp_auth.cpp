/*
 * Ranks the mechanisms a server offers and builds the base64 answers for PLAIN and CRAM-MD5
 * without keeping state; the LOGIN answers are encoded in SmtpClient::authenticate().
 */
#include "platform/smtp/smtp_auth.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace platform {

SmtpAuthMechanism chooseAuthMechanism(const QStringList& offered) {
    const auto has = [&offered](const char* name) {
        // Compares whole entries, so a longer word that merely contains PLAIN does not match.
        return offered.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    if (has("CRAM-MD5")) {
        return SmtpAuthMechanism::CramMd5;
    }
    if (has("PLAIN")) {
        return SmtpAuthMechanism::Plain;
    }
    if (has("LOGIN")) {
        return SmtpAuthMechanism::Login;
    }
    return SmtpAuthMechanism::None;
}

QByteArray authMechanismName(SmtpAuthMechanism mechanism) {
    switch (mechanism) {
        case SmtpAuthMechanism::CramMd5:
            return "CRAM-MD5";
        case SmtpAuthMechanism::Plain:
            return "PLAIN";
        case SmtpAuthMechanism::Login:
            return "LOGIN";
        case SmtpAuthMechanism::None:
            break;
    }
    return QByteArray();
}

QByteArray plainAuthResponse(const QString& user, const QString& password) {
    QByteArray raw;
    // The char overload of append() adds a real NUL byte: user "a" with password "b" gives 00 61
    // 00 62, sent as AGEAYg==.
    raw.append('\0').append(user.toUtf8()).append('\0').append(password.toUtf8());
    return raw.toBase64();
}

QByteArray cramMd5Response(const QString& user, const QString& password,
                           const QByteArray& base64Challenge) {
    const QByteArray challenge = QByteArray::fromBase64(base64Challenge);
    // The message comes first and the key second; swapped, they still compile but the server
    // refuses the digest.
    const QByteArray digest =
        QMessageAuthenticationCode::hash(challenge, password.toUtf8(), QCryptographicHash::Md5);
    return (user.toUtf8() + ' ' + digest.toHex()).toBase64();
}

}  // namespace platform
