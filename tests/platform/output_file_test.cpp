// Writing outputs: whole files through OutputFile and appended ones through
// openForAppending, what an interrupted write leaves, and the errors. Links
// in an output's place: output_file_posix_test.cpp.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "support/pasta_temporaria.h"

namespace {

// Hidden and system entries are listed too, so that a leftover temporary file shows up whatever
// its attributes.
QStringList nomesEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System);
}

// True only if the file opened and took every byte. The local QFile closes on return, which
// flushes the bytes before the caller reads the file back.
bool acrescentar(const QString& caminho, const QByteArray& bytes) {
    QFile arquivo;
    QString erro;
    return platform::openForAppending(arquivo, caminho, &erro) &&
           arquivo.write(bytes) == bytes.size();
}

}  // namespace

// Covers two ways of giving up a write: destroying the object without a commit, and cancelling it.
// Both must keep the earlier content and remove the temporary file.
TEST(OutputFileTest, NothingChangesUntilTheCommitAndNothingIsLeftWithoutIt) {
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("a.pdf"), "anterior");
    const QString caminho = pasta.caminho(QStringLiteral("a.pdf"));
    {
        // The object has to die at the end of this block, since its destructor is what discards
        // the half-written output; the checks after the block depend on that.
        platform::OutputFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("metade");
        EXPECT_EQ(pasta.ler(QStringLiteral("a.pdf")), QByteArray("anterior"));
        EXPECT_EQ(nomesEm(pasta.caminho()).size(), 2);  // the temporary file beside it
    }
    EXPECT_EQ(pasta.ler(QStringLiteral("a.pdf")), QByteArray("anterior"));
    EXPECT_EQ(nomesEm(pasta.caminho()), QStringList{QStringLiteral("a.pdf")});

    platform::OutputFile cancelado(caminho);
    ASSERT_TRUE(cancelado.open(QIODevice::WriteOnly));
    cancelado.write("novo");
    cancelado.cancelWriting();
    // A commit after a cancel must report failure and leave a reason, so a caller that checks only
    // commit still notices.
    EXPECT_FALSE(cancelado.commit());
    EXPECT_FALSE(cancelado.errorString().isEmpty());
    EXPECT_EQ(pasta.ler(QStringLiteral("a.pdf")), QByteArray("anterior"));
    EXPECT_EQ(nomesEm(pasta.caminho()), QStringList{QStringLiteral("a.pdf")});
}

// Both obstacles must be reported by open, before the caller has written anything.
TEST(OutputFileTest, AMissingFolderOrAFolderInTheWaySaysSo) {
    PastaTemporaria pasta;
    pasta.criarPasta(QStringLiteral("ocupado.pdf"));
    platform::OutputFile semPasta(pasta.caminho(QStringLiteral("nao/existe.pdf")));
    EXPECT_FALSE(semPasta.open(QIODevice::WriteOnly));
    EXPECT_TRUE(semPasta.errorString().contains(QStringLiteral("não existe")))
        << semPasta.errorString().toStdString();
    platform::OutputFile ocupado(pasta.caminho(QStringLiteral("ocupado.pdf")));
    EXPECT_FALSE(ocupado.open(QIODevice::WriteOnly));
    EXPECT_EQ(ocupado.errorString(), QStringLiteral("existe uma pasta com esse nome"));
    QFile arquivo;
    QString erro;
    EXPECT_FALSE(
        platform::openForAppending(arquivo, pasta.caminho(QStringLiteral("ocupado.pdf")), &erro));
    EXPECT_FALSE(erro.isEmpty());
    // The folder in the way is the only entry left, so the failed attempts created no file beside
    // it.
    EXPECT_EQ(nomesEm(pasta.caminho()), QStringList{QStringLiteral("ocupado.pdf")});
}

// An existing file grows at its end, and a missing one is created by the same call.
TEST(OutputFileTest, AppendingKeepsWhatWasThere) {
    PastaTemporaria pasta;
    pasta.gravar(QStringLiteral("RETSMS.TXT"), "MSG1=OK\r\n");
    ASSERT_TRUE(acrescentar(pasta.caminho(QStringLiteral("RETSMS.TXT")), "MSG2=OK\r\n"));
    ASSERT_TRUE(acrescentar(pasta.caminho(QStringLiteral("novo.txt")), "um\r\n"));
    EXPECT_EQ(pasta.ler(QStringLiteral("RETSMS.TXT")), QByteArray("MSG1=OK\r\nMSG2=OK\r\n"));
    EXPECT_EQ(pasta.ler(QStringLiteral("novo.txt")), QByteArray("um\r\n"));
}
