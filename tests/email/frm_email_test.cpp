// The compose dialog: the account read from dados\email.ini (kept), the
// address test, a report sent as an attachment to the local SMTP server, and
// a send in progress that neither a second click nor closing can disturb.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "email/frm_email.h"
#include "email/requisicao_email.h"
#include "email/temail.h"
#include "envio_fixture.h"
#include "mensagem_lida.h"
#include "platform/message_box.h"

namespace {

struct Avisos : platform::MessageBoxes {
    QStringList* textos;
    explicit Avisos(QStringList* destino) : textos(destino) {}
    void show(const QString& text, platform::MessageIcon) override { textos->append(text); }
};

class FrmEmailTest : public EnvioFixture {
  protected:
    void SetUp() override {
        EnvioFixture::SetUp();
        vgEmail = RequisicaoEmail();
        platform::setMessageBoxes(std::make_unique<Avisos>(&avisos));
    }
    void TearDown() override {
        platform::setMessageBoxes(nullptr);
        EnvioFixture::TearDown();
    }

    void gravarConta(const QString& porta) {
        pasta.gravar(
            QStringLiteral("dados/email.ini"),
            QStringLiteral("[EMAIL]\r\nemailFrom=loja@example.com\r\nemailSenha=segredo\r\n"
                           "emailPorta=%1\r\nemailSmtp=127.0.0.1\r\nemailSSL=N\r\n")
                .arg(porta)
                .toLatin1());
    }
    template <typename T>
    static T* parte(TfrmEmail& dialogo, const char* nome) {
        T* widget = dialogo.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(widget, nullptr) << nome;
        return widget;
    }
    static void preencher(TfrmEmail& dialogo, const QString& destino) {
        parte<QLineEdit>(dialogo, "edtDestinatario")->setText(destino);
        parte<QLineEdit>(dialogo, "edtTitulo")->setText(QStringLiteral("Relatório de vendas"));
        parte<QPlainTextEdit>(dialogo, "mmoMensagem")
            ->setPlainText(QStringLiteral("Bom dia,\nsegue o relatório."));
    }
    // Runs the main loop until the dialog has closed (or the time is up).
    static bool esperarFechar(const TfrmEmail& dialogo, int milissegundos = 30000) {
        QElapsedTimer relogio;
        relogio.start();
        while (dialogo.isVisible() && relogio.elapsed() < milissegundos) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // The sender frees itself once the dialog has heard from it.
        while (envioEmailAtual() != nullptr && relogio.elapsed() < milissegundos) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return !dialogo.isVisible();
    }

    QStringList avisos;
};

TEST_F(FrmEmailTest, ShowsTheAccountOfTheRequestFileAndKeepsIt) {
    gravarConta(QStringLiteral("25"));
    TfrmEmail dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Envio de email"));
    EXPECT_EQ(dialogo.size(), QSize(420, 307));
    EXPECT_FALSE(parte<QLabel>(dialogo, "lblAguarde")->isVisible());
    dialogo.show();
    EXPECT_EQ(parte<QLineEdit>(dialogo, "edtRemetente")->text(),
              QStringLiteral("loja@example.com"));
    EXPECT_FALSE(parte<QLineEdit>(dialogo, "edtRemetente")->isEnabled());
    EXPECT_TRUE(pasta.existe(QStringLiteral("dados/email.ini")));
}

TEST_F(FrmEmailTest, RefusesAnInvalidRecipientWithoutSending) {
    gravarConta(portaFechada());
    TfrmEmail dialogo;
    dialogo.show();
    preencher(dialogo, QStringLiteral("cliente@a.br"));  // a four-character domain
    parte<QPushButton>(dialogo, "btnEnviar")->click();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Email inválido.")});
    EXPECT_FALSE(dialogo.enviando());
    EXPECT_EQ(envioEmailAtual(), nullptr);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));
}

TEST_F(FrmEmailTest, SendsTheReportAsAnAttachmentAndSaysSoOnClosing) {
    ServidorSmtp servidor;
    gravarConta(servidor.porta());
    const QByteArray pdf("%PDF-1.4\n% relatorio de teste\n%%EOF\n");
    pasta.gravar(QStringLiteral("VENDAS.PDF"), pdf);
    TfrmEmail dialogo;
    dialogo.vfEmailArq = pasta.caminho(QStringLiteral("VENDAS.PDF"));
    dialogo.show();
    preencher(dialogo, QStringLiteral("cliente@loja.com.br"));
    parte<QPushButton>(dialogo, "btnEnviar")->click();
    EXPECT_TRUE(dialogo.enviando());
    ASSERT_TRUE(esperarFechar(dialogo));
    EXPECT_TRUE(dialogo.vfEmailOk);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Email enviado com sucesso")});
    EXPECT_EQ(retorno(), QStringLiteral("OK: Email enviado com sucesso.\r\n"));
    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].destinatarios, QStringList{QStringLiteral("cliente@loja.com.br")});
    const MensagemLida lida = lerMensagem(recebidas[0].bytes);
    EXPECT_EQ(lida.assunto, QStringLiteral("Relatório de vendas"));
    EXPECT_TRUE(lida.corpo.startsWith(QStringLiteral("Bom dia,\r\nsegue o relatório.")))
        << lida.corpo.toStdString();
    ASSERT_EQ(lida.anexos.size(), 1);
    EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("VENDAS.PDF"));
    EXPECT_EQ(lida.anexos[0].bytes, pdf);
}

// The server holds its answer: a second click starts no second send, and the
// dialog stays until the sender has reported, so nothing is left dangling.
TEST_F(FrmEmailTest, ASecondClickAndAnEarlyCloseWaitForTheRunningSend) {
    ServidorSmtp servidor(QStringLiteral("plain"),
                          {QStringLiteral("--atrasar-data"), QStringLiteral("2")});
    gravarConta(servidor.porta());
    pasta.gravar(QStringLiteral("R.PDF"), "%PDF-1.4\n%%EOF\n");
    TfrmEmail dialogo;
    dialogo.vfEmailArq = pasta.caminho(QStringLiteral("R.PDF"));
    dialogo.show();
    preencher(dialogo, QStringLiteral("cliente@loja.com.br"));
    auto* enviar = parte<QPushButton>(dialogo, "btnEnviar");
    enviar->click();
    TEmail* primeiro = envioEmailAtual();
    ASSERT_NE(primeiro, nullptr);
    enviar->click();
    EXPECT_EQ(envioEmailAtual(), primeiro);
    dialogo.close();
    dialogo.reject();  // Esc
    EXPECT_TRUE(dialogo.isVisible());
    ASSERT_TRUE(esperarFechar(dialogo));
    EXPECT_EQ(servidor.mensagens().size(), 1);
    EXPECT_EQ(servidor.conexoes(), 1);
    EXPECT_EQ(retorno(), QStringLiteral("OK: Email enviado com sucesso.\r\n"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Email enviado com sucesso")});
}

}  // namespace
