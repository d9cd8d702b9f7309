// The SMTP layer's pure parts: the wording of enhanced status codes and
// the dot-stuffing of message data.
#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/smtp/enhanced_status.h"
#include "platform/smtp/smtp_auth.h"
#include "platform/smtp/smtp_data_writer.h"

namespace {

// Runs tables of inputs through functions that need no server: a reply text goes to
// describeEnhancedStatus, pieces of a message go through SmtpDataWriter into a memory buffer, and
// login data goes to the mechanism choice and the response builders. The tests share no state. The
// writer has an order of calls: the pieces first, then finish(), which ends the message.
TEST(SmtpTest, DescreveCodigoDeStatusEstendido) {
    const struct {
        const char* resposta;
        // Class-subject: detail. Without an enhanced code the class still comes from the reply, so
        // 554 gives Permanent Failure, and the unlisted 5.7.99 falls back to the general text of
        // subject 7.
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

TEST(SmtpTest, DobraPontoNoInicioDeLinhaEFechaAMensagem) {
    const struct {
        QList<QByteArray> pedacos;  // as the composer hands them over
        QByteArray esperado;
    } casos[] = {
        {{"a\r\n.b\r\n"}, "a\r\n..b\r\n.\r\n"},
        {{".\r\n", "..\r\n"}, "..\r\n...\r\n.\r\n"},
        {{"a\r", "\n", ".", "b"}, "a\r\n..b\r\n.\r\n"},  // split across writes
        {{"sem fim"}, "sem fim\r\n.\r\n"},
        {{"x.y\r\n"}, "x.y\r\n.\r\n"},
        {{}, ".\r\n"},
    };
    for (const auto& caso : casos) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The writer carries its place in the line from one write to the next, so each case needs
        // a fresh one.
        platform::SmtpDataWriter escritor(buffer, 1000);
        for (const QByteArray& pedaco : caso.pedacos) {
            ASSERT_TRUE(escritor.write(pedaco));
        }
        // An open last line is completed before the closing dot: "sem fim" gains \r\n and then
        // .\r\n, while no data at all gives just .\r\n.
        ASSERT_TRUE(escritor.finish());
        EXPECT_EQ(buffer.data(), caso.esperado);
    }
}

TEST(SmtpTest, RespostasDeAutenticacao) {
    // PLAIN wins although LOGIN is listed first.
    EXPECT_EQ(platform::chooseAuthMechanism({"LOGIN", "PLAIN"}),
              platform::SmtpAuthMechanism::Plain);
    EXPECT_EQ(platform::chooseAuthMechanism({"login"}), platform::SmtpAuthMechanism::Login);
    EXPECT_EQ(platform::chooseAuthMechanism({"XOAUTH2"}), platform::SmtpAuthMechanism::None);
    // The length 6 is given because the expected bytes begin with a NUL, where a plain C string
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
