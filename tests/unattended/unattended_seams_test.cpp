#include "unattended/unattended_seams.h"

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/document_opener.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"

namespace {

class UnattendedTest : public ::testing::Test {
  protected:
    void SetUp() override { unattended::installUnattendedSeams(); }
    void TearDown() override {
        platform::setMessageBoxes(nullptr);
        platform::setDocumentOpener(nullptr);
        platform::setDialogs(nullptr);
        platform::setWindowReports(nullptr);
    }
};

TEST_F(UnattendedTest, MessageBoxesAndDocumentsBecomeLinesOnStandardError) {
    ::testing::internal::CaptureStderr();
    platform::showMessage(QString::fromUtf8("Probelmas ao imprimir:\r\nlinha 2\nfim"),
                          platform::MessageIcon::Error);
    platform::openDocument(QStringLiteral("dados/promissória.pdf"));
    const std::string saida = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(saida,
              "MSG: Probelmas ao imprimir:\\r\\nlinha 2\\nfim\n"
              "OPEN: dados/promiss\xc3\xb3ria.pdf\n");
}

}  // namespace
