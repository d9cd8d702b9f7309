// The wording of enhanced status codes (RFC 3463).
#include "platform/smtp/enhanced_status.h"

#include <gtest/gtest.h>

namespace {

// A description is the class, the subject and the detail: in 5.2.2 the 5 gives Permanent Failure,
// the first 2 Mailbox Status and the pair 2.2 Mailbox full. An unknown detail such as 5.7.99 takes
// the general text of its subject, and a reply without an enhanced code keeps only the class of
// its first digit.
TEST(SmtpTest, DescreveCodigoDeStatusEstendido) {
    const struct {
        const char* resposta;
        const char* descricao;
    } casos[] = {
        {"552 5.2.2 Mailbox full", "Permanent Failure-Mailbox Status: Mailbox full"},
        {"451 4.4.1 No answer",
         "Persistent Transient Failure-Network and Routing Status: No "
         "answer from host"},
        {"250 2.0.0 Ok", "Success-Other or Undefined Status: Other undefined Status"},
        {"250-first\r\n250 2.1.5 Ok", "Success-Addressing Status: Destination address valid"},
        {"550 5.7.99 custom",
         "Permanent Failure-Security or Policy Status: Other or undefined "
         "security status"},
        {"554 no enhanced code",
         "Permanent Failure-Other or Undefined Status: Other undefined "
         "Status"},
        {"", "?\?\?-Other or Undefined Status: Other undefined Status"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(platform::describeEnhancedStatus(QString::fromLatin1(caso.resposta)),
                  QString::fromLatin1(caso.descricao))
            << caso.resposta;
    }
}

}  // namespace
