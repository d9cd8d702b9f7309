// The modules through the real program, copied where the test chooses which
// modules lie beside it: a mode that needs none runs without them; the
// e-mail and FTP jobs fail plainly, naming the module, when theirs is
// missing or is not the module it should be; an installation's
// lib/relatorios is found from bin/.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

const QString kEmail = QStringLiteral("relatorios_modulo_email");
const QString kFtp = QStringLiteral("relatorios_modulo_ftp");

// The file of a module the build made beside the program.
QString moduloDaCompilacao(const QString& nome) {
    const QDir pasta = QFileInfo(programaDaCompilacao()).dir();
    const QStringList achados = pasta.entryList({nome + QStringLiteral(".*")}, QDir::Files);
    return achados.isEmpty() ? QString() : pasta.filePath(achados.first());
}

class ModulosTest : public ::testing::Test {
  protected:
    // The program copied to pastaDoPrograma (below the installation folder).
    void instalarPrograma(const QString& pastaDoPrograma) {
        instalacao_.criarPasta(pastaDoPrograma);
        programa_ = instalacao_.caminho(pastaDoPrograma + QStringLiteral("/relatorios"));
        ASSERT_TRUE(QFile::copy(programaDaCompilacao(), programa_));
    }
    // The build's module origem copied into pasta under the name destino.
    void instalarModulo(const QString& origem, const QString& pasta, const QString& destino) {
        const QString arquivo = moduloDaCompilacao(origem);
        ASSERT_FALSE(arquivo.isEmpty()) << origem.toStdString();
        instalacao_.criarPasta(pasta);
        const QString sufixo = QFileInfo(arquivo).suffix();
        ASSERT_TRUE(
            QFile::copy(arquivo, instalacao_.caminho(pasta + u'/' + destino + u'.' + sufixo)));
    }
    ResultadoPrograma rodar(const QStringList& argumentos,
                            const QString& esperarLinha = QString()) {
        OpcoesPrograma opcoes;
        opcoes.programa = programa_;
        opcoes.pasta = trabalho_.caminho();
        opcoes.argumentos = argumentos;
        opcoes.esperarLinha = esperarLinha;
        return executarPrograma(opcoes);
    }
    // An e-mail to a port where nothing listens: composing is all that can work.
    void gravarPedidoEmail() {
        trabalho_.gravarAnsi(QStringLiteral("dados/email.ini"),
                             QStringLiteral("[EMAIL]\nemailFrom=loja@example.com\nemailSenha=x\n"
                                            "emailPorta=1\nemailSmtp=127.0.0.1\n"
                                            "emailTo=cliente@example.com\nemailTitulo=Teste\n"
                                            "emailMsg=Corpo\n"));
    }
    QString retorno() const {
        return QString::fromLatin1(trabalho_.ler(QStringLiteral("RET.TXT")));
    }

    PastaTemporaria instalacao_;
    PastaTemporaria trabalho_;
    QString programa_;
};

TEST_F(ModulosTest, DocumentsNeedNoModule) {
    instalarPrograma(QStringLiteral("bin"));
    trabalho_.gravarAnsi(QStringLiteral("dados/endereco.ini"),
                         QStringLiteral("[DOC1]\nnome=José\nendereco=Rua A, 1\ncidade=Santos\n"));
    QFile::copy(QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/endereco.xml"),
                trabalho_.caminho(QStringLiteral("dados/endereco.xml")));
    const ResultadoPrograma r = rodar({QStringLiteral("ENDERECO")});
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_TRUE(trabalho_.existe(QStringLiteral("dados/endereco.pdf")));
}

TEST_F(ModulosTest, EmailFailsNamingTheModuleWhenItIsMissingOrWrong) {
    instalarPrograma(QStringLiteral("bin"));
    gravarPedidoEmail();
    ResultadoPrograma r = rodar({QStringLiteral("EMAIL")});
    EXPECT_TRUE(r.terminou);
    EXPECT_TRUE(retorno().startsWith(
        QStringLiteral("ERRO: N\u00e3o foi poss\u00edvel carregar o m\u00f3dulo ") + kEmail))
        << retorno().toStdString();
    EXPECT_TRUE(retorno().endsWith(QStringLiteral("\r\n")));

    // Another module under its name: loaded, but without the entry point.
    instalarModulo(kFtp, QStringLiteral("bin"), kEmail);
    gravarPedidoEmail();
    r = rodar({QStringLiteral("EMAIL")});
    EXPECT_TRUE(retorno().contains(QStringLiteral("relatoriosModuloEmail")))
        << retorno().toStdString();
}

// The checksum is the first thing the upload asks of the module: its failure
// is shown as any error of the checksum is, and the window stays open.
TEST_F(ModulosTest, FtpFailsNamingTheModuleWhenItIsMissing) {
    instalarPrograma(QStringLiteral("bin"));
    trabalho_.gravar(QStringLiteral("envio/dados.rar"), "dados");
    const ResultadoPrograma r =
        rodar({QStringLiteral("FTP"), QStringLiteral("envio/dados.rar"), QStringLiteral("FILE"),
               QStringLiteral("12345678000190"), QStringLiteral("backup")},
              QStringLiteral("WINDOW: frmFtp"));
    EXPECT_TRUE(r.encerradoPeloTeste) << r.saidaErro.toStdString();
    const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
    ASSERT_EQ(mensagens.size(), 1) << r.saidaErro.toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(
        QStringLiteral("N\u00e3o foi poss\u00edvel carregar o m\u00f3dulo ") + kFtp))
        << mensagens[0].toStdString();
}

TEST_F(ModulosTest, AnInstallationFindsItsModulesInLibRelatorios) {
    instalarPrograma(QStringLiteral("bin"));
    instalarModulo(kEmail, QStringLiteral("lib/relatorios"), kEmail);
    gravarPedidoEmail();
    const ResultadoPrograma r = rodar({QStringLiteral("EMAIL")});
    EXPECT_TRUE(r.terminou);
    // Composed: the send got as far as the connection nobody answers.
    EXPECT_TRUE(retorno().startsWith(QStringLiteral("ERRO: "))) << retorno().toStdString();
    EXPECT_FALSE(retorno().contains(QStringLiteral("m\u00f3dulo"))) << retorno().toStdString();
}

}  // namespace
