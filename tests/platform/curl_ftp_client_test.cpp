// The libcurl FTP client against a real pyftpdlib server.
#include <gtest/gtest.h>

#include <QVector>

#include "ftp/servidor_ftp.h"
#include "platform/ftp/ftp_client.h"
#include "support/pasta_temporaria.h"

namespace {

// Exercises platform::FtpClient through createFtpClient with a server started by each test. One
// test takes a single connection through folders, stores, renames, deletions and refusals, and
// counts the logins at the end; the other covers a refused store, a missing local file, a wrong
// password and an absent server. Options must be set before connect. Progresso records the
// client's callbacks, so that the test can compare their order and the announced size.
class Progresso : public platform::FtpProgress {
  public:
    void transferBegin(qint64 total) override {
        eventos.append(QStringLiteral("begin %1").arg(total));
    }
    void transferBytes(qint64 sent) override { bytes.append(sent); }
    void transferEnd() override { eventos.append(QStringLiteral("end")); }
    QStringList eventos;
    QVector<qint64> bytes;
};

class CurlFtpClientTest : public ::testing::Test {
  protected:
    // Returns a client that is already logged in. A failure in connect is thrown as an exception,
    // so the calling test ends there instead of going on without a connection.
    std::unique_ptr<platform::FtpClient> conectado(ServidorFtp& servidor) {
        auto cliente = platform::createFtpClient();
        cliente->setOptions({QStringLiteral("127.0.0.1"), servidor.porta(),
                             QLatin1String(ServidorFtp::kUsuario),
                             QLatin1String(ServidorFtp::kSenha)});
        cliente->connect();
        return cliente;
    }
    PastaTemporaria local_;
};

// Data that a text-mode transfer or C string handling would damage: all three kinds of line end, a
// zero byte and every byte value. The size is 22 + 1 + 300000 = 300023 bytes.
QByteArray bytesBinarios() {
    static const char kInicio[] = "linha1\r\nlinha2\nlinha3\r";
    // Leaves out the literal's own terminator; the zero byte is then added explicitly below.
    QByteArray dados(kInicio, sizeof kInicio - 1);
    dados.append('\0');
    for (int i = 0; i < 300000; ++i) {
        dados.append(static_cast<char>(i % 256));
    }
    return dados;
}

TEST_F(CurlFtpClientTest, CommandsAndStoresShareOneLogin) {
    ServidorFtp servidor;
    // Declared before the client, which is given its address, so it is destroyed after the client.
    Progresso progresso;
    auto cliente = conectado(servidor);
    cliente->setProgress(&progresso);
    EXPECT_TRUE(cliente->connected());

    const QByteArray dados = bytesBinarios();
    local_.gravar(QStringLiteral("a b.rar"), dados);
    cliente->makeDir(QStringLiteral("/www/ftpclientes/12 3"));
    // The blank and the percent sign in the remote name must arrive as they are; in a URL a bare
    // percent sign would start an escape sequence.
    cliente->put(local_.caminho(QStringLiteral("a b.rar")),
                 QStringLiteral("/www/ftpclientes/12 3/a b%.rar"));
    EXPECT_EQ(servidor.ler(QStringLiteral("www/ftpclientes/12 3/a b%.rar")), dados);
    // Compared before the next store, because the events accumulate: one begin with the full size,
    // then one end.
    EXPECT_EQ(progresso.eventos,
              QStringList({QStringLiteral("begin %1").arg(dados.size()), QStringLiteral("end")}));

    // A store replaces the file that is there.
    local_.gravar(QStringLiteral("curto.txt"), "curto");
    // Five bytes go over 300023, so any remainder of the old content would show in the comparison.
    cliente->put(local_.caminho(QStringLiteral("curto.txt")),
                 QStringLiteral("/www/ftpclientes/12 3/a b%.rar"));
    EXPECT_EQ(servidor.ler(QStringLiteral("www/ftpclientes/12 3/a b%.rar")), "curto");

    cliente->rename(QStringLiteral("/www/ftpclientes/12 3/a b%.rar"),
                    QStringLiteral("/www/ftpclientes/12 3/novo.rar"));
    EXPECT_TRUE(servidor.existe(QStringLiteral("www/ftpclientes/12 3/novo.rar")));
    cliente->deleteFile(QStringLiteral("/www/ftpclientes/12 3/novo.rar"));
    EXPECT_FALSE(servidor.existe(QStringLiteral("www/ftpclientes/12 3/novo.rar")));

    // Refused commands raise, and the connection goes on serving.
    EXPECT_THROW(cliente->makeDir(QStringLiteral("/www/ftpclientes/12 3")), platform::ErroFtp);
    EXPECT_THROW(cliente->deleteFile(QStringLiteral("/www/nao-existe")), platform::ErroFtp);
    EXPECT_THROW(cliente->rename(QStringLiteral("/www/nao-existe"), QStringLiteral("/www/x")),
                 platform::ErroFtp);
    cliente->put(local_.caminho(QStringLiteral("curto.txt")), QStringLiteral("/www/fim.txt"));
    EXPECT_EQ(servidor.ler(QStringLiteral("www/fim.txt")), "curto");
    // A client that logged in again for a command, or after a refusal, would raise this count.
    EXPECT_EQ(servidor.logins(), 1);
}

TEST_F(CurlFtpClientTest, FailuresCarryAMessageWithoutThePassword) {
    // The argument makes the account read-only: the login works and the store is what gets
    // refused.
    ServidorFtp somenteLeitura(true);
    auto cliente = conectado(somenteLeitura);
    local_.gravar(QStringLiteral("x.bin"), "x");
    try {
        cliente->put(local_.caminho(QStringLiteral("x.bin")), QStringLiteral("/www/x.bin"));
        FAIL() << "store accepted by a read-only account";
    } catch (const platform::ErroFtp& erro) {
        EXPECT_FALSE(erro.mensagem().isEmpty());
    }
    // This local file was never written, so the store has to fail before there is anything to
    // send.
    EXPECT_THROW(cliente->put(local_.caminho(QStringLiteral("nao.bin")), QStringLiteral("/www/n")),
                 platform::ErroFtp);

    auto errado = platform::createFtpClient();
    errado->setOptions({QStringLiteral("127.0.0.1"), somenteLeitura.porta(),
                        QLatin1String(ServidorFtp::kUsuario), QStringLiteral("senha-errada")});
    try {
        errado->connect();
        FAIL() << "login with a wrong password";
    } catch (const platform::ErroFtp& erro) {
        EXPECT_FALSE(erro.mensagem().contains(QStringLiteral("senha-errada")));
    }
    EXPECT_FALSE(errado->connected());

    auto semServidor = platform::createFtpClient();
    // Nothing listens on this port, so connect fails, and a command given afterwards must raise an
    // error too.
    semServidor->setOptions(
        {QStringLiteral("127.0.0.1"), portaFechada(), QStringLiteral("u"), QStringLiteral("p")});
    EXPECT_THROW(semServidor->connect(), platform::ErroFtp);
    EXPECT_THROW(semServidor->makeDir(QStringLiteral("/x")), platform::ErroFtp);
}

}  // namespace
