// The wording of SMTP enhanced status codes (RFC 3463 class, subject and
// detail), used to describe a failed reply. Pure functions; any thread.
#pragma once

#include <QString>

namespace platform {

// Description of the enhanced status code in a server reply, e.g. for
// "552 5.2.2 Mailbox full" -> "Permanent Failure-Mailbox Status: Mailbox full".
// Without an enhanced code the class comes from the reply code (X.0.0); with
// no reply at all the class is "???".
QString describeEnhancedStatus(const QString& replyText);
// Description of the code class.subject.detail (class 2, 4 or 5; anything
// else gives "???-").
QString describeStatusCode(int codeClass, int subject, int detail);

}  // namespace platform
