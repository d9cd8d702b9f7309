// Outputs with a symbolic link in their place (links as POSIX systems make
// them; on Windows QFile::link makes shell shortcuts instead).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/output_file.h"
#include "support/pasta_temporaria.h"

namespace {

QStringList nomesEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System);
}

bool gravarInteiro(const QString& caminho, const QByteArray& bytes) {
    platform::OutputFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size() &&
           arquivo.commit();
}

bool acrescentar(const QString& caminho, const QByteArray& bytes) {
    QFile arquivo;
    QString erro;
    return platform::openForAppending(arquivo, caminho, &erro) &&
           arquivo.write(bytes) == bytes.size();
}

}  // namespace

// A link to a file, to a name that does not exist, to a folder, to itself:
// each is replaced by a regular file, and where it led stays as it was.
TEST(OutputFileTest, EveryKindOfLinkIsReplacedNeverFollowed) {
    const struct {
        const char* nome;
        const char* alvo;  // where the link leads, in the folder "fora"
        bool alvoExiste;   // a file there (or a folder for "pasta")
    } casos[] = {
        {"arquivo", "alvo.txt", true},
        {"pendente", "novo.txt", false},
        {"pasta", "pasta", true},
        {"circular", "", false},
    };
    for (const bool inteiro : {true, false}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (inteiro ? " inteiro" : " acrescentado"));
            PastaTemporaria pasta;
            pasta.criarPasta(QStringLiteral("fora"));
            const QString alvo = pasta.caminho(QStringLiteral("fora/") + QLatin1String(caso.alvo));
            if (caso.alvoExiste && QLatin1String(caso.nome) == QLatin1String("pasta")) {
                pasta.criarPasta(QStringLiteral("fora/pasta"));
            } else if (caso.alvoExiste) {
                pasta.gravar(QStringLiteral("fora/") + QLatin1String(caso.alvo), "intocado");
            }
            const QString saida = pasta.caminho(QStringLiteral("RET.TXT"));
            ASSERT_TRUE(QFile::link(*caso.alvo != '\0' ? alvo : saida, saida));
            const QStringList antes = nomesEm(pasta.caminho(QStringLiteral("fora")));

            ASSERT_TRUE(inteiro ? gravarInteiro(saida, "OK\r\n") : acrescentar(saida, "OK\r\n"));

            EXPECT_FALSE(QFileInfo(saida).isSymLink());
            EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")), QByteArray("OK\r\n"));
            EXPECT_EQ(nomesEm(pasta.caminho(QStringLiteral("fora"))), antes);
            if (caso.alvoExiste && QLatin1String(caso.nome) == QLatin1String("arquivo")) {
                EXPECT_EQ(pasta.ler(QStringLiteral("fora/alvo.txt")), QByteArray("intocado"));
            }
            EXPECT_EQ(nomesEm(pasta.caminho()),
                      (QStringList{QStringLiteral("fora"), QStringLiteral("RET.TXT")}));
        }
    }
}
