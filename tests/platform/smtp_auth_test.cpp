// The answers of the AUTH mechanisms.
#include "platform/smtp/smtp_auth.h"

#include <gtest/gtest.h>

namespace {

TEST(SmtpTest, RespostasDeAutenticacao) {
    // PLAIN is chosen although LOGIN is listed first, so the order of the list does not decide.
    EXPECT_EQ(platform::chooseAuthMechanism({"LOGIN", "PLAIN"}),
              platform::SmtpAuthMechanism::Plain);
    // Mechanism names match in lower case too.
    EXPECT_EQ(platform::chooseAuthMechanism({"login"}), platform::SmtpAuthMechanism::Login);
    EXPECT_EQ(platform::chooseAuthMechanism({"XOAUTH2"}), platform::SmtpAuthMechanism::None);
    // The length 6 is given because the expected answer starts with a NUL, where a plain C string
    // would end.
    EXPECT_EQ(QByteArray::fromBase64(platform::plainAuthResponse("u@x", "p")),
              QByteArray("\0u@x\0p", 6));
    // RFC 2195, section 2.
    EXPECT_EQ(QByteArray::fromBase64(platform::cramMd5Response(
                  "tim", "tanstaaftanstaaf",
                  QByteArray("<1896.697170952@postoffice.reston.mci.net>").toBase64())),
              QByteArray("tim b913a602c7eda7a495b4e6e7334d3890"));
}

}  // namespace
