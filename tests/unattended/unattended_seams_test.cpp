/*
 * Checks that the installed unattended seams turn platform calls into prefixed lines on standard
 * error, which the tests capture and compare byte for byte. The fixture installs the seams before
 * each test and resets them afterwards, since they are shared by the whole process.
 */
#include "unattended/unattended_seams.h"

#include <gtest/gtest.h>

#include <QWidget>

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
    // Line breaks inside a message are escaped, so one message always takes one line.
    platform::showMessage(QString::fromUtf8("Probelmas ao imprimir:\r\nlinha 2\nfim"),
                          platform::MessageIcon::Error);
    platform::openDocument(QStringLiteral("dados/promissória.pdf"));
    const std::string saida = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(saida,
              "MSG: Probelmas ao imprimir:\\r\\nlinha 2\\nfim\n"
              "OPEN: dados/promiss\xc3\xb3ria.pdf\n");
}

// What windows report: lines for the driver; a worker's failure is left to
// its memo line. A desktop prints only the worker's failure.
TEST_F(UnattendedTest, WindowReportsBecomeLinesAndADesktopKeepsOnlyTheWorkersFailure) {
    QWidget janela;
    janela.setObjectName(QStringLiteral("frmTeste"));
    janela.resize(120, 80);
    // Sends one fixed series of reports, so the same calls can be compared with the seams
    // installed and after their removal.
    const auto relatar = [&janela] {
        ::testing::internal::CaptureStderr();
        platform::announceWindowShown(&janela, QStringLiteral("lbl_aguarde=a\rb"));
        // A null window is accepted and adds no line to the expected output.
        platform::announceWindowShown(nullptr);
        platform::announceMemoLine(QStringLiteral("Enviando mensagens..."));
        platform::announceWindowReady(&janela);
        platform::reportWorkerFailure(QStringLiteral("ERRO: disco cheio"));
        return ::testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(relatar(),
              "WINDOW: frmTeste 120x80 lbl_aguarde=a\\rb\n"
              "MEMO: Enviando mensagens...\n"
              "READY: frmTeste\n");
    // Passing null brings back the desktop behaviour in the middle of the test; TearDown repeats
    // it harmlessly.
    platform::setWindowReports(nullptr);
    EXPECT_EQ(relatar(), "ERRO: disco cheio\n");
}

}  // namespace
