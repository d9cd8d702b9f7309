// The sender thread: where its outcome goes for each kind of owner, that it
// closes a plain owner and tells a dialog owner on the main thread, frees
// itself, and leaves alone an owner that is gone.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include "email/dono_email.h"
#include "email/temail.h"
#include "envio_fixture.h"

namespace {

class JanelaTeste : public QWidget {
  public:
    int fechamentos = 0;

  protected:
    void closeEvent(QCloseEvent* evento) override {
        // The sender closes its owner on the main thread.
        EXPECT_EQ(QThread::currentThread(), QApplication::instance()->thread());
        ++fechamentos;
        QWidget::closeEvent(evento);
    }
};

// Stands in for the compose dialog, which decides itself whether to close.
class DialogoTeste : public JanelaTeste, public DonoEmail {
  public:
    QString vfErroEmail;
    bool vfEmailOk = false;
    int avisos = 0;
    void envioTerminado(bool ok, const QString& erro) override {
        EXPECT_EQ(QThread::currentThread(), QApplication::instance()->thread());
        vfEmailOk = ok;
        vfErroEmail = erro;
        ++avisos;
    }
};

class TEmailTest : public EnvioFixture {
  protected:
    // The test program's main() provides the QApplication.
    QPointer<TEmail> iniciar(const RequisicaoEmail& c, QWidget* dono) {
        auto* envio = new TEmail(c, dono);
        envio->iniciar();
        EXPECT_EQ(envioEmailAtual(), envio);
        return envio;
    }
    // Runs the main loop until the sender has freed itself.
    static void esperarFim(const QPointer<TEmail>& envio) {
        QElapsedTimer relogio;
        relogio.start();
        while (!envio.isNull() && relogio.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(envio.isNull()) << "the sender did not end";
        EXPECT_EQ(envioEmailAtual(), nullptr);
    }
};

TEST_F(TEmailTest, DialogoRecebeAFalhaEOArquivoFicaIntacto) {
    ServidorSmtp servidor(QStringLiteral("plain"), {QStringLiteral("--recusar-mail-from")});
    pasta.gravar(QStringLiteral("RET.TXT"), "antes\r\n");
    DialogoTeste dialogo;
    dialogo.show();
    esperarFim(iniciar(campos(servidor.porta()), &dialogo));
    EXPECT_EQ(dialogo.vfErroEmail,
              QStringLiteral("ERRO: SMTP ERROR: MailFrom:Permanent Failure-Security or Policy "
                             "Status: Delivery not authorized, message refused\r\n550 5.7.1 "
                             "Sender refused"));
    EXPECT_FALSE(dialogo.vfEmailOk);
    EXPECT_EQ(dialogo.avisos, 1);
    EXPECT_EQ(dialogo.fechamentos, 0);
    EXPECT_EQ(retorno(), QStringLiteral("antes\r\n"));
}

// The outcomes that go to the result file for every owner: the dialog
// learns them too, the failures with the same text.
TEST_F(TEmailTest, DialogoSabeDoSucessoEOsOutrosDesfechosVaoAoArquivo) {
    const struct {
        const char* nome;
        QStringList extras;
        bool ok;
        QString inicioRetorno;
    } casos[] = {
        {"sucesso", {}, true, "OK: Email enviado com sucesso."},
        {"DATA recusado", {"--recusar-data"}, false, "ERRO: MailData erro."},
        {"QUIT recusado", {"--recusar-quit"}, false, "SMTP ERROR: Logout:"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorSmtp servidor(QStringLiteral("plain"), caso.extras);
        DialogoTeste dialogo;
        dialogo.show();
        esperarFim(iniciar(campos(servidor.porta()), &dialogo));
        EXPECT_EQ(dialogo.vfEmailOk, caso.ok);
        EXPECT_EQ(dialogo.avisos, 1);
        EXPECT_EQ(dialogo.fechamentos, 0);
        EXPECT_TRUE(retorno().startsWith(caso.inicioRetorno)) << retorno().toStdString();
        if (caso.ok) {
            EXPECT_TRUE(dialogo.vfErroEmail.isEmpty());
        } else {
            EXPECT_TRUE(dialogo.vfErroEmail.startsWith(caso.inicioRetorno))
                << dialogo.vfErroEmail.toStdString();
        }
    }
}

TEST_F(TEmailTest, JanelaSimplesEFechadaEAFalhaVaiAoArquivo) {
    JanelaTeste janela;
    janela.show();
    esperarFim(iniciar(campos(portaFechada()), &janela));
    EXPECT_EQ(janela.fechamentos, 1);
    EXPECT_TRUE(retorno().startsWith(QLatin1String("ERRO: SMTP ERROR: Login:")));
}

TEST_F(TEmailTest, DonoQueJaNaoExisteNaoAtrapalha) {
    ServidorSmtp servidor;
    auto* dialogo = new DialogoTeste;
    dialogo->show();
    const QPointer<TEmail> envio = iniciar(campos(servidor.porta()), dialogo);
    delete dialogo;
    esperarFim(envio);
    EXPECT_EQ(retorno(), QStringLiteral("OK: Email enviado com sucesso.\r\n"));
    EXPECT_EQ(servidor.mensagens().size(), 1);
}

}  // namespace
