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

const QString kPasta = QStringLiteral("/www/ftpclientes/123");

class VisorFalso : public VisorEnvioFtp {
  public:
    void prepararProgresso(qint64) override {}
    void mostrarSucesso() override { estado = QStringLiteral("sucesso"); }
    void mostrarErro() override { estado = QStringLiteral("erro"); }
    void transferBegin(qint64) override {}
    void transferBytes(qint64) override {}
    void transferEnd() override {}
    QString estado;
};

class EnvioFtpFalsoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        anterior_ = QDir::currentPath();
        QDir::setCurrent(pasta_.caminho());
        pasta_.gravar(QStringLiteral("base.rar"), "novo arquivo");
    }
    void TearDown() override { QDir::setCurrent(anterior_); }

    FimEnvioFtp rodar(const QString& tipo) {
        EnvioFtp envio({QStringLiteral("base.rar"), tipo, QStringLiteral("123"),
                        QStringLiteral("rotulo"), QString()},
                       cliente_, visor_);
        return envio.executar();
    }
    QByteArray retorno() const { return pasta_.ler(QStringLiteral("RET.TXT")); }
    QString remoto(const char* nome) const { return kPasta + u'/' + QLatin1String(nome); }

    PastaTemporaria pasta_;
    ClienteFtpFalso cliente_;
    VisorFalso visor_;
    QString anterior_;
};

TEST_F(EnvioFtpFalsoTest, RotationDeletesLeftoversSendsUnderTheTemporaryNameThenRenames) {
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
    EXPECT_EQ(cliente_.arquivos.size(), 4);
    // Leftovers first, the two stores, then the previous pair set aside.
    const QStringList& c = cliente_.comandos;
    EXPECT_EQ(c.value(0), QStringLiteral("CONNECT ftp.ovix.com.br"));
    EXPECT_EQ(c.value(2), QStringLiteral("DELE ") + remoto("matriz.000"));
    EXPECT_EQ(c.value(22), QStringLiteral("STOR ") + remoto("tmp1"));
    EXPECT_EQ(c.value(23), QStringLiteral("STOR ") + remoto("tmp1.txt"));
    EXPECT_EQ(
        c.mid(26),
        QStringList(
            {QStringLiteral("RNFR %1 RNTO %2").arg(remoto("matriz.rar"), remoto("matriz.old")),
             QStringLiteral("RNFR %1 RNTO %2").arg(remoto("matriz.txt"), remoto("matriz.txt.old")),
             QStringLiteral("RNFR %1 RNTO %2").arg(remoto("tmp1"), remoto("matriz.rar")),
             QStringLiteral("RNFR %1 RNTO %2").arg(remoto("tmp1.txt"), remoto("matriz.txt"))}));
}

TEST_F(EnvioFtpFalsoTest, FailedStoreStopsBeforeAnyRenameAndKeepsTheCurrentPair) {
    cliente_.arquivos.insert(remoto("matriz.rar"), "anterior");
    cliente_.recusarEnvio.insert(remoto("tmp1.txt"));

    rodar(QStringLiteral("tmp1"));

    EXPECT_EQ(retorno(), "ERRO: 553 Could not create file.\r\n");
    EXPECT_EQ(visor_.estado, QStringLiteral("erro"));
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.rar")), "anterior");
    for (const QString& comando : cliente_.comandos) {
        EXPECT_FALSE(comando.startsWith(QLatin1String("RNFR"))) << comando.toStdString();
    }
}

TEST_F(EnvioFtpFalsoTest, FailedRenameIsIgnoredAndTheRunStillSaysOk) {
    cliente_.arquivos.insert(remoto("matriz.rar"), "anterior");
    cliente_.recusarRenome.insert(remoto("tmp1"));

    rodar(QStringLiteral("tmp1"));

    EXPECT_EQ(retorno(), "OK\r\n");
    EXPECT_EQ(cliente_.arquivos.value(remoto("tmp1")), "novo arquivo");
    EXPECT_EQ(cliente_.arquivos.value(remoto("matriz.old")), "anterior");
    EXPECT_FALSE(cliente_.arquivos.contains(remoto("matriz.rar")));
}

TEST_F(EnvioFtpFalsoTest, UnreachableHostFallsBackOnceThenReportsTheError) {
    cliente_.hostsFora.insert(QStringLiteral("ftp.ovix.com.br"));
    rodar(QStringLiteral("FILE"));
    EXPECT_EQ(retorno(), "OK\r\n");
    EXPECT_EQ(cliente_.comandos.mid(0, 2), QStringList({QStringLiteral("CONNECT ftp.ovix.com.br"),
                                                        QStringLiteral("CONNECT 203.0.113.10")}));
    EXPECT_TRUE(cliente_.arquivos.contains(remoto("base.rar")));
    EXPECT_TRUE(cliente_.arquivos.contains(remoto("base.md5")));

    cliente_.hostsFora.insert(QStringLiteral("203.0.113.10"));
    cliente_.comandos.clear();
    rodar(QStringLiteral("FILE"));
    EXPECT_EQ(retorno(), "ERRO: Could not resolve host: 203.0.113.10\r\n");
    EXPECT_EQ(cliente_.comandos.size(), 2);
}

}  // namespace
