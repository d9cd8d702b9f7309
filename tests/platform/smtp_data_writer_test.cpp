// The dot-stuffing of message data and its end (RFC 5321).
#include "platform/smtp/smtp_data_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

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
        platform::SmtpDataWriter escritor(buffer, 1000);
        for (const QByteArray& pedaco : caso.pedacos) {
            ASSERT_TRUE(escritor.write(pedaco));
        }
        ASSERT_TRUE(escritor.finish());
        EXPECT_EQ(buffer.data(), caso.esperado);
    }
}

}  // namespace
