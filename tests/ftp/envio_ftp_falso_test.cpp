// The upload job against the in-memory FTP client: the rotation's order of
// commands, what it leaves on the server when a step fails, and the
// fallback address. The end-to-end suite runs the same job against a real
// server; here each failure is placed exactly.
#include <gtest/gtest.h>

#include <QDir>

#include "cliente_ftp_falso.h"
#include "ftp/envio_ftp.h"
#include "support/pasta_temporaria.h"

namespace {

// Remote folder the job derives for client 123, the number that rodar passes.
const QString kPasta = QStringLiteral("/www/ftpclientes/123");

// Records where the bar stood at each step, with the store under way.
class VisorFalso : public VisorEnvioFtp {
  public:
    // Keeps a reference, so the client must outlive this object.
    explicit VisorFalso(const ClienteFtpFalso& cliente) : cliente_(cliente) {}
    // Clears the earlier steps, so a test that runs the job twice sees the steps of the latest
    // run. The starting position 0 is recorded as a step too.
    void prepararProgresso(qint64 maximo) override {
        maximo_ = maximo;
        barra.clear();
        anotar(0);
    }
    void mostrarProgresso(qint64 posicao) override { anotar(posicao); }
    void processarMensagens() override {}
    void mostrarSucesso() override { estado = QStringLiteral("sucesso"); }
    void mostrarErro() override { estado = QStringLiteral("erro"); }

    QString estado;
    // Pairs a bar position with the command under way. The fake client records STOR before it
    // reports progress, so steps made during a store carry that store's command.
    struct Passo {
        qint64 posicao;
        QString comando;  // the client's last command then ("" before any)
    };
    QList<Passo> barra;
    qint64 maximo() const { return maximo_; }

  private:
    void anotar(qint64 posicao) {
        barra.append({posicao, cliente_.comandos.isEmpty() ? QString() : cliente_.comandos.last()});
    }
    const ClienteFtpFalso& cliente_;
    qint64 maximo_ = 0;
};

// Runs the job in this process against the fake client. The job is given relative names, so each
// test works inside its own temporary folder.
class EnvioFtpFalsoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current folder belongs to the whole process, so it is saved here and put back in
        // TearDown, before pasta_ is destroyed.
        anterior_ = QDir::currentPath();
        QDir::setCurrent(pasta_.caminho());
        pasta_.gravar(QStringLiteral("base.rar"), "novo arquivo");
    }
    void TearDown() override { QDir::setCurrent(anterior_); }

    // tipo picks the kind of upload: "FILE" stores under the file's own name, another value such
    // as "tmp1" becomes the temporary name of a rotation. The empty password leaves the choice to
    // the settings.
    FimEnvioFtp rodar(const QString& tipo) {
        EnvioFtp envio({QStringLiteral("base.rar"), tipo, QStringLiteral("123"),
                        QStringLiteral("rotulo"), QString()},
                       cliente_, visor_);
        return envio.executar();
    }
    QByteArray retorno() const { return pasta_.ler(QStringLiteral("RET.TXT")); }
    QString remoto(const char* nome) const { return kPasta + u'/' + QLatin1String(nome); }

    PastaTemporaria pasta_;
    // Must be declared before visor_, which takes a reference to it when it is constructed.
    ClienteFtpFalso cliente_;
    VisorFalso visor_{cliente_};
    QString anterior_;
};

TEST_F(EnvioFtpFalsoTest, RotationDeletesLeftoversSendsUnderTheTemporaryNameThenRenames) {
    // With the folder already there the fake answers MKD with an error, and the job has to carry
    // on.
    cliente_.pastas.insert(kPasta);
    cliente_.arquivos.insert(remoto("matriz.rar"), "anterior");
    cliente_.arquivos.insert(remoto("matriz.txt"), "md5 anterior");
    cliente_.arquivos.insert(remoto("matriz.003"), "sobra");

    EXPECT_EQ(rodar(QStringLiteral("tmp1")), FimEnvioFtp::FecharJanela);

    EXPECT_EQ(retorno(), "OK\r\n");
    EXPECT_EQ(visor_.estado, QStringLiteral("sucesso"));
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.rar")), "novo arquivo");
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.old")), "anterior");
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.txt.old")), "md5 anterior");
    EXPECT_TRUE(cliente_.arquivos.value(remoto("matriz.txt")).endsWith("\r\n"));
    // Four files remain: the new pair and the previous pair. The leftover matriz.003 and both
    // temporary names are gone.
    EXPECT_EQ(cliente_.arquivos.size(), 4);
    // Leftovers first, the two stores, then the previous pair set aside.
    const QStringList& c = cliente_.comandos;
    // The indexes below rely on the fake recording a command before it fails, so refused MKD and
    // DELE commands count. From index 2 up to the first store at 22 there are twenty commands.
    EXPECT_EQ(c.value(0), QStringLiteral("CONNECT ftp.ovix.com.br"));
    EXPECT_EQ(c.value(2), QStringLiteral("DELE ") + remoto("matriz.000"));
    EXPECT_EQ(c.value(22), QStringLiteral("STOR ") + remoto("tmp1"));
    EXPECT_EQ(c.value(23), QStringLiteral("STOR ") + remoto("tmp1.txt"));
    // The order matters: the current pair moves to its .old names first, which frees the names the
    // temporary pair then takes. Nothing may follow the fourth rename, as mid(26) runs to the end
    // of the list.
    EXPECT_EQ(
        c.mid(26),
        QStringList(
            {QStringLiteral("RNFR %1 RNTO %2").arg(remoto("matriz.rar"), remoto("matriz.old")),
             QStringLiteral("RNFR %1 RNTO %2").arg(remoto("matriz.txt"), remoto("matriz.txt.old")),
             QStringLiteral("RNFR %1 RNTO %2").arg(remoto("tmp1"), remoto("matriz.rar")),
             QStringLiteral("RNFR %1 RNTO %2").arg(remoto("tmp1.txt"), remoto("matriz.txt"))}));
}

// The archive itself is stored and the store of its checksum fails, the latest point at which a
// store can still stop the rotation.
TEST_F(EnvioFtpFalsoTest, FailedStoreStopsBeforeAnyRenameAndKeepsTheCurrentPair) {
    cliente_.arquivos.insert(remoto("matriz.rar"), "anterior");
    cliente_.recusarEnvio.insert(remoto("tmp1.txt"));

    rodar(QStringLiteral("tmp1"));

    EXPECT_EQ(retorno(), "ERRO: 553 Could not create file.\r\n");
    EXPECT_EQ(visor_.estado, QStringLiteral("erro"));
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.rar")), "anterior");
    // One rename would already touch the pair in use, so the whole command list is searched.
    for (const QString& comando : cliente_.comandos) {
        EXPECT_FALSE(comando.startsWith(QLatin1String("RNFR"))) << comando.toStdString();
    }
}

// The refusal hits the third rename, after the current archive was set aside. The new content
// therefore stays under tmp1, the old one is at matriz.old, and no matriz.rar is left, while the
// result is still OK.
TEST_F(EnvioFtpFalsoTest, FailedRenameIsIgnoredAndTheRunStillSaysOk) {
    cliente_.arquivos.insert(remoto("matriz.rar"), "anterior");
    cliente_.recusarRenome.insert(remoto("tmp1"));

    rodar(QStringLiteral("tmp1"));

    EXPECT_EQ(retorno(), "OK\r\n");
    EXPECT_EQ(cliente_.arquivos.value(remoto("tmp1")), "novo arquivo");
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.old")), "anterior");
    EXPECT_FALSE(cliente_.arquivos.contains(remoto("matriz.rar")));
}

// One bar for the job: the checksum's reading fills its first half before
// anything is sent, the upload of the file its second half; the checksum
// file's store never moves it, and it is full only once the file is up.
TEST_F(EnvioFtpFalsoTest, BarIsFullOnlyOnceTheFileIsUp) {
    // Must match the length of the content written in SetUp; the positions 12 and 24 below follow
    // from it.
    const qint64 tamanho = 12;  // "novo arquivo"
    for (const char* tipo : {"FILE", "tmp1"}) {
        SCOPED_TRACE(tipo);
        // The store that may move the bar past its half: the file's own name in a plain upload,
        // the temporary name in a rotation.
        const QString principal = QLatin1String(tipo) == QLatin1String("FILE")
                                      ? QStringLiteral("STOR ") + remoto("base.rar")
                                      : QStringLiteral("STOR ") + remoto("tmp1");
        rodar(QLatin1String(tipo));
        ASSERT_EQ(visor_.estado, QStringLiteral("sucesso"));
        // 12 bytes read for the checksum and 12 sent make a bar of 24.
        EXPECT_EQ(visor_.maximo(), 2 * tamanho);
        QStringList vistos;
        qint64 anterior = 0;
        for (const VisorFalso::Passo& passo : visor_.barra) {
            vistos.append(QStringLiteral("%1 %2").arg(passo.posicao).arg(passo.comando));
            EXPECT_GE(passo.posicao, anterior) << "the bar never goes back";
            anterior = passo.posicao;
            // Before and after the main store the bar may reach 12 at most, so neither the
            // checksum file nor a rename can advance it.
            if (passo.comando != principal) {
                EXPECT_LE(passo.posicao, tamanho) << passo.comando.toStdString();
            }
        }
        // The trailing blank is the empty command: the first step comes before the client has
        // received anything.
        EXPECT_EQ(vistos.first(), QStringLiteral("0 "));
        EXPECT_TRUE(vistos.contains(QStringLiteral("12 "))) << "the checksum read the whole file";
        EXPECT_EQ(vistos.last(), QStringLiteral("24 ") + principal);
        // The main store accounts for both matches. The store of the checksum file must add no
        // step at all.
        EXPECT_EQ(vistos.filter(QStringLiteral(" STOR ")).size(), 2)
            << vistos.join(u',').toStdString();
        // The visor empties itself at the next run but the client does not. Old commands would
        // spoil the empty command expected in the first step.
        cliente_.comandos.clear();
    }
}

// An empty file: a bar that still fills at the end, not a busy indicator.
TEST_F(EnvioFtpFalsoTest, EmptyFileStillFillsTheBar) {
    pasta_.gravar(QStringLiteral("base.rar"), "");
    rodar(QStringLiteral("FILE"));
    // Twice a size of 0 would give a range of 0, so an empty file gets 2 and the bar still ends at
    // its maximum.
    EXPECT_EQ(visor_.maximo(), 2);
    EXPECT_EQ(visor_.barra.last().posicao, 2);
}

TEST_F(EnvioFtpFalsoTest, UnreachableHostFallsBackOnceThenReportsTheError) {
    cliente_.hostsFora.insert(QStringLiteral("ftp.ovix.com.br"));
    rodar(QStringLiteral("FILE"));
    EXPECT_EQ(retorno(), "OK\r\n");
    // Two attempts and no more: the configured host first, then the fallback address, which takes
    // the whole upload.
    EXPECT_EQ(cliente_.comandos.mid(0, 2), QStringList({QStringLiteral("CONNECT ftp.ovix.com.br"),
                                                        QStringLiteral("CONNECT 203.0.113.10")}));
    EXPECT_TRUE(cliente_.arquivos.contains(remoto("base.rar")));
    EXPECT_TRUE(cliente_.arquivos.contains(remoto("base.md5")));

    // Now neither address connects. The error reported is the one from the second attempt.
    cliente_.hostsFora.insert(QStringLiteral("203.0.113.10"));
    cliente_.comandos.clear();
    rodar(QStringLiteral("FILE"));
    EXPECT_EQ(retorno(), "ERRO: Could not resolve host: 203.0.113.10\r\n");
    // The two connects are the whole list, so nothing is retried and no command is sent without a
    // connection.
    EXPECT_EQ(cliente_.comandos.size(), 2);
}

}  // namespace
