// Outputs with a symbolic link in their place on Windows. Making a link
// needs the right to (an administrator, or Developer Mode); without it the
// test is skipped.
#include <windows.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/output_file.h"
#include "support/pasta_temporaria.h"

namespace {

// The cast works because wchar_t has 16 bits on Windows. The pointer is into the string's own
// buffer: a temporary passed in lives until the end of the full expression, so use the result
// there and do not store it.
const wchar_t* nativo(const QString& caminho) {
    return reinterpret_cast<const wchar_t*>(caminho.utf16());
}

// GetFileAttributesW describes the link itself, not its target. A missing path returns
// INVALID_FILE_ATTRIBUTES, which has every bit set and would pass for a link if it were not ruled
// out first.
bool ehLink(const QString& caminho) {
    const DWORD atributos = GetFileAttributesW(nativo(QDir::toNativeSeparators(caminho)));
    return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

TEST(OutputFileTest, ASymbolicLinkIsReplacedNeverFollowed) {
    for (const bool inteiro : {true, false}) {
        SCOPED_TRACE(inteiro ? "inteiro" : "acrescentado");
        // Each round needs a new folder, because the round before has turned its link into a
        // regular file.
        PastaTemporaria pasta;
        pasta.gravar(QStringLiteral("fora/alvo.txt"), "intocado");
        const QString alvo =
            QDir::toNativeSeparators(pasta.caminho(QStringLiteral("fora/alvo.txt")));
        const QString saida = pasta.caminho(QStringLiteral("RET.TXT"));
        if (CreateSymbolicLinkW(nativo(QDir::toNativeSeparators(saida)), nativo(alvo),
                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) == 0) {
            GTEST_SKIP() << "no right to make symbolic links here";
        }
        ASSERT_TRUE(ehLink(saida));
        QString erro;
        if (inteiro) {
            platform::OutputFile arquivo(saida);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << arquivo.errorString().toStdString();
            arquivo.write("OK\r\n");
            ASSERT_TRUE(arquivo.commit()) << arquivo.errorString().toStdString();
        } else {
            QFile arquivo;
            // Appending must not carry over the target's text: RET.TXT ends as "OK\r\n", not
            // "intocadoOK\r\n".
            ASSERT_TRUE(platform::openForAppending(arquivo, saida, &erro)) << erro.toStdString();
            arquivo.write("OK\r\n");
        }
        EXPECT_FALSE(ehLink(saida));
        EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")), QByteArray("OK\r\n"));
        EXPECT_EQ(pasta.ler(QStringLiteral("fora/alvo.txt")), QByteArray("intocado"));
        EXPECT_EQ(QDir(pasta.caminho(QStringLiteral("fora"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("alvo.txt")});
    }
}
