#include "platform/smtp/enhanced_status.h"

#include <QRegularExpression>
#include <iterator>

namespace platform {

namespace {

// RFC 3463, section 3: subject sub-codes.
const char* const kSubjects[] = {
    "Other or Undefined Status",        // X.0.XXX
    "Addressing Status",                // X.1.XXX
    "Mailbox Status",                   // X.2.XXX
    "Mail System Status",               // X.3.XXX
    "Network and Routing Status",       // X.4.XXX
    "Mail Delivery Protocol Status",    // X.5.XXX
    "Message Content or Media Status",  // X.6.XXX
    "Security or Policy Status",        // X.7.XXX
};

// RFC 3463, sections 3.1 to 3.8: detail sub-codes, by subject.
struct Detail {
    int subject;
    int detail;
    const char* text;
};
const Detail kDetails[] = {
    {0, 0, "Other undefined Status"},
    {1, 0, "Other address status"},
    {1, 1, "Bad destination mailbox address"},
    {1, 2, "Bad destination system address"},
    {1, 3, "Bad destination mailbox address syntax"},
    {1, 4, "Destination mailbox address ambiguous"},
    {1, 5, "Destination address valid"},
    {1, 6, "Destination mailbox has moved, No forwarding address"},
    {1, 7, "Bad sender's mailbox address syntax"},
    {1, 8, "Bad sender's system address"},
    {2, 0, "Other or undefined mailbox status"},
    {2, 1, "Mailbox disabled, not accepting messages"},
    {2, 2, "Mailbox full"},
    {2, 3, "Message length exceeds administrative limit"},
    {2, 4, "Mailing list expansion problem"},
    {3, 0, "Other or undefined mail system status"},
    {3, 1, "Mail system full"},
    {3, 2, "System not accepting network messages"},
    {3, 3, "System not capable of selected features"},
    {3, 4, "Message too big for system"},
    {3, 5, "System incorrectly configured"},
    {4, 0, "Other or undefined network or routing status"},
    {4, 1, "No answer from host"},
    {4, 2, "Bad connection"},
    {4, 3, "Directory server failure"},
    {4, 4, "Unable to route"},
    {4, 5, "Mail system congestion"},
    {4, 6, "Routing loop detected"},
    {4, 7, "Delivery time expired"},
    {5, 0, "Other or undefined protocol status"},
    {5, 1, "Invalid command"},
    {5, 2, "Syntax error"},
    {5, 3, "Too many recipients"},
    {5, 4, "Invalid command arguments"},
    {5, 5, "Wrong protocol version"},
    {6, 0, "Other or undefined media error"},
    {6, 1, "Media not supported"},
    {6, 2, "Conversion required and prohibited"},
    {6, 3, "Conversion required but not supported"},
    {6, 4, "Conversion with loss performed"},
    {6, 5, "Conversion Failed"},
    {7, 0, "Other or undefined security status"},
    {7, 1, "Delivery not authorized, message refused"},
    {7, 2, "Mailing list expansion prohibited"},
    {7, 3, "Security conversion required but not possible"},
    {7, 4, "Security features not supported"},
    {7, 5, "Cryptographic failure"},
    {7, 6, "Cryptographic algorithm not supported"},
    {7, 7, "Message integrity failure"},
};

QString classText(int codeClass) {
    switch (codeClass) {
        case 2:
            return QStringLiteral("Success-");
        case 4:
            return QStringLiteral("Persistent Transient Failure-");
        case 5:
            return QStringLiteral("Permanent Failure-");
        default:
            return QStringLiteral("?\?\?-");  // "???-" without a trigraph
    }
}

// The detail text; an unknown detail reads as the subject's "other" entry.
QString detailText(int subject, int detail) {
    const char* other = nullptr;
    for (const Detail& entry : kDetails) {
        if (entry.subject == subject && entry.detail == detail) {
            return QString::fromLatin1(entry.text);
        }
        if (entry.subject == subject && entry.detail == 0) {
            other = entry.text;
        }
    }
    return QString::fromLatin1(other != nullptr ? other : kDetails[0].text);
}

}  // namespace

QString describeStatusCode(int codeClass, int subject, int detail) {
    const bool knownSubject = subject >= 0 && subject < int(std::size(kSubjects));
    const int s = knownSubject ? subject : 0;
    return classText(codeClass) + QLatin1String(kSubjects[s]) + QStringLiteral(": ") +
           detailText(s, knownSubject ? detail : 0);
}

QString describeEnhancedStatus(const QString& replyText) {
    // The last line of a reply carries the code (RFC 2034: "ddd c.s.d text").
    const QString last = replyText.section(QStringLiteral("\r\n"), -1);
    static const QRegularExpression withCode(
        QStringLiteral("^(\\d)\\d\\d[ -]([245])\\.(\\d{1,3})\\.(\\d{1,3})(?:\\s|$)"));
    static const QRegularExpression codeOnly(QStringLiteral("^(\\d)\\d\\d(?:[ -]|$)"));
    const QRegularExpressionMatch full = withCode.match(last);
    if (full.hasMatch()) {
        return describeStatusCode(full.captured(2).toInt(), full.captured(3).toInt(),
                                  full.captured(4).toInt());
    }
    const QRegularExpressionMatch basic = codeOnly.match(last);
    return describeStatusCode(basic.hasMatch() ? basic.captured(1).toInt() : 0, 0, 0);
}

}  // namespace platform
