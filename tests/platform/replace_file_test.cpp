/*
 * Runs platform::replaceFile on real files in a scratch folder. On success the new bytes take the
 * whole place of the old file or link; on failure the call gives a reason and what stood there
 * stays.
 */
#include "platform/replace_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "support/pasta_temporaria.h"

namespace {

// Lists files but no folders, including hidden and system ones, so a leftover temporary file is
// seen.
QStringList arquivosDe(const PastaTemporaria& pasta) {
    return QDir(pasta.caminho()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

TEST(ReplaceFileTest, ReplacesTheContentWholeAndLeavesNoTemporaryFile) {
    PastaTemporaria pasta;
    // The old text is longer than the new one, so overwriting it in place without truncating would
    // leave a visible tail.
    pasta.gravar(QStringLiteral("RET.TXT"), "antigo e mais longo\r\n");
    QString erro;
    ASSERT_TRUE(platform::replaceFile(pasta.caminho(QStringLiteral("RET.TXT")), "OK\r\n", &erro))
        << erro.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")), "OK\r\n");
    EXPECT_EQ(arquivosDe(pasta), QStringList{QStringLiteral("RET.TXT")});
}

TEST(ReplaceFileTest, ALinkIsReplacedAndItsTargetLeftAlone) {
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("alvo"), "intocado");
    ASSERT_TRUE(QFile::link(pasta.caminho(QStringLiteral("alvo")),
                            pasta.caminho(QStringLiteral("RET.TXT"))));
    QString erro;
    ASSERT_TRUE(platform::replaceFile(pasta.caminho(QStringLiteral("RET.TXT")), "OK\r\n", &erro));
    EXPECT_FALSE(QFileInfo(pasta.caminho(QStringLiteral("RET.TXT"))).isSymLink());
    EXPECT_EQ(pasta.ler(QStringLiteral("alvo")), "intocado");
}

TEST(ReplaceFileTest, AFolderInTheWayFailsAndLeavesNothingBehind) {
    PastaTemporaria pasta;
    pasta.criarPasta(QStringLiteral("RET.TXT"));
    QString erro;
    EXPECT_FALSE(platform::replaceFile(pasta.caminho(QStringLiteral("RET.TXT")), "OK\r\n", &erro));
    EXPECT_FALSE(erro.isEmpty());
    // The folder RET.TXT is not counted by arquivosDe, so an empty list means that no temporary
    // file remained.
    EXPECT_TRUE(arquivosDe(pasta).isEmpty());
}

// A full file system, made with a 16 KiB tmpfs when the test may mount one
// (it runs as root in CI); the earlier file stays and the reason is plain.
TEST(ReplaceFileTest, AFullDiskSaysSoAndKeepsTheEarlierFile) {
    PastaTemporaria pasta;
    const QString ponto = pasta.caminho(QStringLiteral("cheio"));
    pasta.criarPasta(QStringLiteral("cheio"));
    // A mount program that cannot be started also gives a nonzero result, so that case is skipped
    // too.
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=16k"), QStringLiteral("tmpfs"), ponto}) != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QString caminho = ponto + QStringLiteral("/RET.TXT");
    QString erro;
    // From here on the checks are EXPECT, not ASSERT: a failed ASSERT would return at once and
    // leave the tmpfs mounted.
    EXPECT_TRUE(platform::replaceFile(caminho, "OK\r\n", &erro)) << erro.toStdString();
    // 64 KiB cannot fit in the 16 KiB file system, while the four bytes before it did.
    EXPECT_FALSE(platform::replaceFile(caminho, QByteArray(64 * 1024, 'x'), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("no space left on the device"))) << erro.toStdString();
    QFile anterior(caminho);
    EXPECT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), "OK\r\n");
    // An open file would keep the mount busy and make umount fail.
    anterior.close();
    QProcess::execute(QStringLiteral("umount"), {ponto});
}
