/*
 * Checks that in unattended mode a message and a document to open each become one line on standard
 * error, with the message's line breaks written as \r and \n so that it stays on one line.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/document_opener.h"
#include "platform/unattended.h"

TEST(UnattendedTest, MessageBoxesAndDocumentsBecomeLinesOnStandardError) {
    platform::setUnattended(true);
    ::testing::internal::CaptureStderr();
    platform::showMessage(QString::fromUtf8("Probelmas ao imprimir:\r\nlinha 2\nfim"),
                          platform::MessageIcon::Error);
    platform::openDocument(QStringLiteral("dados/promissória.pdf"));
    const std::string saida = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(saida,
              "MSG: Probelmas ao imprimir:\\r\\nlinha 2\\nfim\n"
              "OPEN: dados/promiss\xc3\xb3ria.pdf\n");
}
