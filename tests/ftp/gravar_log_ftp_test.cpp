/*
 * Runs the FTP log writer and the time stamp function and checks the bytes they yield. The log
 * tests change into a scratch folder first, since the writer is given only a text and the test
 * reads logFtp.txt back from that folder. They also share a Brazilian default locale, which
 * TearDown resets to the system's. The stamp test needs neither, as it passes its own moment and
 * locale.
 */
#include "ftp/gravar_log_ftp.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include "ftp/carimbo_data_hora.h"
#include "support/pasta_temporaria.h"

namespace {

class GravarLogFtpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        anterior_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(pasta_.caminho()));
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        // Runs before pasta_ is destroyed, so the process is no longer inside the scratch folder
        // by then.
        QDir::setCurrent(anterior_);
        QLocale::setDefault(QLocale::system());
    }
    QByteArray log() const { return pasta_.ler(QStringLiteral("logFtp.txt")); }

    PastaTemporaria pasta_;
    QString anterior_;
};

TEST_F(GravarLogFtpTest, StampedLinesAndEmptyLinesInAnsiWithCrLf) {
    gravarLogFtp(QString());
    gravarLogFtp(QStringLiteral("Conectando a ação"));
    gravarLogFtp(QStringLiteral("  "));

    const QList<QByteArray> linhas = log().split('\n');
    // Three calls end three lines, and split() adds an empty piece after the last '\n', hence
    // four.
    ASSERT_EQ(linhas.size(), 4) << log().constData();
    EXPECT_EQ(linhas[0], "\r");
    // Date, blank, time, blank, text; "ação" in Windows-1252.
    EXPECT_TRUE(linhas[1].endsWith(" Conectando a a\xE7\xE3o\r")) << linhas[1].constData();
    const QString carimbo = QString::fromLatin1(linhas[1].left(linhas[1].indexOf(" Conectando")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(carimbo)
                    .hasMatch())
        << carimbo.toStdString();
    EXPECT_EQ(linhas[2], "  \r");  // blank text is written unchanged
    EXPECT_EQ(linhas[3], "");
}

TEST_F(GravarLogFtpTest, RestartsOnlyPastOneMebibyte) {
    const QByteArray cheio(1024 * 1024, 'x');
    pasta_.gravar(QStringLiteral("logFtp.txt"), cheio);
    gravarLogFtp(QStringLiteral("fica"));  // exactly 1 MiB: kept
    EXPECT_TRUE(log().startsWith(cheio));

    gravarLogFtp(QStringLiteral("novo"));  // now past 1 MiB: a new log
    EXPECT_FALSE(log().startsWith("x"));
    EXPECT_TRUE(log().endsWith(" novo\r\n"));
    // A single line end shows that the line "fica" went too.
    EXPECT_EQ(log().count('\n'), 1);
}

TEST(CarimboDataHoraTest, ShortDateBlankLongTimeWithoutZone) {
    const QDateTime momento(QDate(2026, 3, 9), QTime(7, 5, 3));
    EXPECT_EQ(carimboDataHora(momento, QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QStringLiteral("09/03/2026 07:05:03"));
}

}  // namespace
