// The compose dialog: the account read from dados\email.ini (kept), the
// address test, a report sent as an attachment to the local SMTP server, a
// send in progress that neither a second click nor closing can disturb, and
// in the real program a failed send that says why and keeps what was typed,
// Tab and Esc.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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
#include "support/programa.h"

namespace {

// Drives the compose dialog in two ways: in process, with clicks and key events on its widgets,
// and as part of the real program run from a script. In process, message boxes are replaced by a
// recorder that appends each text to a list, so no test stops at a modal box and the wording can
// be compared. A send runs while the event loop turns, so a test clicks, pumps events until the
// dialog has closed and the sender is gone, and only then reads the notices, RET.TXT and the
// server's messages.
struct Avisos : platform::MessageBoxes {
    // Not owned: it points to the fixture's list, which must outlive this object.
    QStringList* textos;
    explicit Avisos(QStringList* destino) : textos(destino) {}
    void show(const QString& text, platform::MessageIcon) override { textos->append(text); }
};

// Adds the message recorder, the account file and widget helpers to the e-mail fixture. The dialog
// finds dados/email.ini because the base class has made the scratch folder the current one.
class FrmEmailTest : public EnvioFixture {
  protected:
    void SetUp() override {
        EnvioFixture::SetUp();
        platform::setMessageBoxes(std::make_unique<Avisos>(&avisos));
    }
    void TearDown() override {
        // Done before the base clean-up and while avisos still exists, because the recorder holds
        // a pointer to that member.
        platform::setMessageBoxes(nullptr);
        EnvioFixture::TearDown();
    }

    // Each test that uses this calls it before it builds the dialog, so the account is already on
    // disk by then. Only the port varies: a live server's, a closed one, or plain 25 where nothing
    // is sent.
    void gravarConta(const QString& porta) {
        pasta.gravar(
            QStringLiteral("dados/email.ini"),
            QStringLiteral("[EMAIL]\r\nemailFrom=loja@example.com\r\nemailSenha=segredo\r\n"
                           "emailPorta=%1\r\nemailSmtp=127.0.0.1\r\nemailSSL=N\r\n")
                .arg(porta)
                .toLatin1());
    }
    // Looks a widget up by type and object name, so renaming one in the dialog shows up only at
    // run time, as a failure that gives the name. That failure does not stop the test, and the
    // null pointer is returned as it is.
    template <typename T>
    static T* parte(TfrmEmail& dialogo, const char* nome) {
        T* widget = dialogo.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(widget, nullptr) << nome;
        return widget;
    }
    static void preencher(TfrmEmail& dialogo, const QString& destino) {
        parte<QLineEdit>(dialogo, "edtDestinatario")->setText(destino);
        parte<QLineEdit>(dialogo, "edtTitulo")->setText(QStringLiteral("Relatório de vendas"));
        // The line break is there to be followed: it must arrive in the mail as CR LF.
        parte<QPlainTextEdit>(dialogo, "mmoMensagem")
            ->setPlainText(QStringLiteral("Bom dia,\nsegue o relatório."));
    }
    // Runs the main loop until the dialog has closed (or the time is up).
    static bool esperarFechar(const TfrmEmail& dialogo, int milissegundos = 30000) {
        // One clock for both loops, so the limit covers closing the dialog and freeing the sender
        // together, not each of them.
        QElapsedTimer relogio;
        relogio.start();
        while (dialogo.isVisible() && relogio.elapsed() < milissegundos) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // The sender frees itself once the dialog has heard from it.
        while (envioEmailAtual() != nullptr && relogio.elapsed() < milissegundos) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        // Reports on the dialog only; a sender still alive when the time is up does not change the
        // result.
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
    // The sender comes from the account file and cannot be edited in the dialog.
    EXPECT_FALSE(parte<QLineEdit>(dialogo, "edtRemetente")->isEnabled());
    // Reading the account must not use the file up, since later sends need it again.
    EXPECT_TRUE(pasta.existe(QStringLiteral("dados/email.ini")));
    // The waiting text shows whole, short of the button.
    const QLabel* aguarde = parte<QLabel>(dialogo, "lblAguarde");
    // Measured with the label's own font, so a longer text or another font that would be cut off
    // fails here.
    EXPECT_GE(aguarde->width(), aguarde->fontMetrics().horizontalAdvance(aguarde->text()));
    EXPECT_GE(aguarde->height(), aguarde->fontMetrics().height());
    EXPECT_LE(aguarde->geometry().right(),
              parte<QPushButton>(dialogo, "btnEnviar")->geometry().left());
}

// Esc closes an untouched dialog only: it would throw typed text away.
TEST_F(FrmEmailTest, EscClosesOnlyAnUntouchedDialog) {
    gravarConta(QStringLiteral("25"));
    const auto esc = [](TfrmEmail& dialogo) {
        // Sent straight to the dialog and handled before sendEvent returns, so visibility can be
        // checked on the next line without running the event loop.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialogo, &tecla);
    };
    TfrmEmail intocado;
    intocado.show();
    esc(intocado);
    EXPECT_FALSE(intocado.isVisible());
    TfrmEmail digitado;
    digitado.show();
    // Text in a single field is enough to count as typed, even when it is set by code.
    parte<QLineEdit>(digitado, "edtTitulo")->setText(QStringLiteral("Vendas"));
    esc(digitado);
    EXPECT_TRUE(digitado.isVisible());
    digitado.close();  // the close button still closes it
    EXPECT_FALSE(digitado.isVisible());
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(FrmEmailTest, RefusesAnInvalidRecipientWithoutSending) {
    // Nothing listens on this port, so a send started by mistake would fail and leave its traces
    // in the checks below: a current sender, or a RET.TXT.
    gravarConta(portaFechada());
    TfrmEmail dialogo;
    dialogo.show();
    preencher(dialogo, QStringLiteral("cliente@a.br"));  // a four-character domain
    parte<QPushButton>(dialogo, "btnEnviar")->click();
    // The whole list is compared, so the refusal gives exactly one message.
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
    // A full path, while the mail must announce only the file name, as checked at the end.
    dialogo.vfEmailArq = pasta.caminho(QStringLiteral("VENDAS.PDF"));
    dialogo.show();
    preencher(dialogo, QStringLiteral("cliente@loja.com.br"));
    parte<QPushButton>(dialogo, "btnEnviar")->click();
    // The click returns while the send is still under way; its result needs the event loop, which
    // esperarFechar runs.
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
    // Compares the beginning only, which leaves room for anything that follows the typed text.
    EXPECT_TRUE(lida.corpo.startsWith(QStringLiteral("Bom dia,\r\nsegue o relatório.")))
        << lida.corpo.toStdString();
    ASSERT_EQ(lida.anexos.size(), 1);
    EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("VENDAS.PDF"));
    EXPECT_EQ(lida.anexos[0].bytes, pdf);
}

// The server holds its answer: a second click starts no second send, and the
// dialog stays until the sender has reported, so nothing is left dangling.
TEST_F(FrmEmailTest, ASecondClickAndAnEarlyCloseWaitForTheRunningSend) {
    // The delay at DATA keeps the first send open long enough for the second click and the
    // attempts to close to fall inside it.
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
    // Fatal, because a null pointer here would make the comparison after the second click
    // meaningless.
    ASSERT_NE(primeiro, nullptr);
    enviar->click();
    // The same object is still the current sender, so the second click has not replaced it.
    EXPECT_EQ(envioEmailAtual(), primeiro);
    // Three ways out are tried one after the other: the window's close, reject() and the Esc key.
    // All must be ignored while the send runs.
    dialogo.close();
    dialogo.reject();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialogo, &esc);
    EXPECT_TRUE(dialogo.isVisible());
    // The dialog closes by itself once the send has ended, although the earlier requests to close
    // were refused.
    ASSERT_TRUE(esperarFechar(dialogo));
    EXPECT_EQ(servidor.mensagens().size(), 1);
    // The message count alone would miss a second send that connected and then gave up, so the
    // connections are counted as well.
    EXPECT_EQ(servidor.conexoes(), 1);
    EXPECT_EQ(retorno(), QStringLiteral("OK: Email enviado com sucesso.\r\n"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Email enviado com sucesso")});
}

// The clerk's way through the viewer's "Enviar Email": a recipient the
// server refuses gets the reason in a message and leaves the dialog open
// with everything typed; the corrected address then goes. Tab leaves the
// message box, Esc keeps a dialog with typed text.
TEST(FrmEmailNoProgramaTest, FalhaDizPorqueEGuardaOTextoParaONovoEnvio) {
    // No fixture here: the program is given its folder through the options, and the test's own
    // current folder stays as it is.
    PastaTemporaria pasta;
    ServidorSmtp servidor(QStringLiteral("plain"),
                          {QStringLiteral("--recusar-rcpt"), QStringLiteral("errado@loja.com.br")});
    pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"),
                     QString::fromUtf8("Relatório de vendas\r\ncafé e pão\r\n"));
    // Writing an empty file is what creates the tmp folder that TMPDIR names below.
    pasta.gravar(QStringLiteral("tmp/.keep"), QByteArray());
    pasta.gravar(QStringLiteral("dados/email.ini"),
                 QStringLiteral("[EMAIL]\r\nemailFrom=loja@example.com\r\nemailSenha=segredo\r\n"
                                "emailPorta=%1\r\nemailSmtp=127.0.0.1\r\n")
                     .arg(servidor.porta())
                     .toLatin1());
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = {QStringLiteral("RELATORIO"), QStringLiteral("dados/vendas.txt"),
                         QStringLiteral("S")};
    // HOME and TMPDIR both point into the scratch folder, so files the program keeps per user or
    // for a short time land there and go with it.
    opcoes.ambiente.insert(QStringLiteral("HOME"), pasta.caminho());
    opcoes.ambiente.insert(QStringLiteral("TMPDIR"), pasta.caminho(QStringLiteral("tmp")));
    // Each step pairs a line of the program's output with a command; an empty first part names no
    // line. The order of the "state" steps fixes the indexes used below: mmoMensagem is read after
    // Tab and again after the failure, frmEmail after Esc and after the failure. The message text
    // is written with a backslash and an "n", and the state lines show it the same way, while the
    // mail has a real line break.
    opcoes.roteiro = {
        {QStringLiteral("WINDOW: frm_view_rel"), QStringLiteral("click actEmail")},
        {QStringLiteral("WINDOW: frmEmail"),
         QStringLiteral("type edtDestinatario errado@loja.com.br")},
        {QString(), QStringLiteral("type edtTitulo Vendas do dia")},
        {QString(), QStringLiteral("type mmoMensagem Bom dia,\\nsegue o relatório.")},
        {QString(), QStringLiteral("key Tab")},
        {QString(), QStringLiteral("state mmoMensagem")},
        {QString(), QStringLiteral("state btnEnviar")},
        {QString(), QStringLiteral("key Esc")},
        {QString(), QStringLiteral("state frmEmail")},
        {QString(), QStringLiteral("click btnEnviar")},
        {QStringLiteral("MSG: "), QStringLiteral("state frmEmail")},
        {QString(), QStringLiteral("state edtDestinatario")},
        {QString(), QStringLiteral("state edtTitulo")},
        {QString(), QStringLiteral("state mmoMensagem")},
        {QString(), QStringLiteral("type edtDestinatario cliente@loja.com.br")},
        {QString(), QStringLiteral("click btnEnviar")},
        {QStringLiteral("MSG: Email enviado"), QStringLiteral("close")},
    };
    const ResultadoPrograma r = executarPrograma(opcoes);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    // The tab after the name ends it, so a widget whose name merely begins the same way is not
    // picked up. The lines come back in the order of the script.
    const auto estado = [&r](const char* nome) {
        return r.linhas(QStringLiteral("STATE: %1\t").arg(QLatin1String(nome)));
    };
    // Tab went on to the button without a tab in the text.
    const QStringList mensagem = estado("mmoMensagem");
    // Both reads must be there before they are indexed: 0 is the one after Tab, 1 the one after
    // the failed send.
    ASSERT_EQ(mensagem.size(), 2) << r.saidaErro.toStdString();
    EXPECT_TRUE(mensagem[0].contains(QStringLiteral("focus=0"))) << mensagem[0].toStdString();
    EXPECT_TRUE(mensagem[0].endsWith(QString::fromUtf8("text=Bom dia,\\nsegue o relatório.")))
        << mensagem[0].toStdString();
    // value(0) gives an empty string when the line is missing, so the check fails instead of
    // reading past the end of the list.
    EXPECT_TRUE(estado("btnEnviar").value(0).contains(QStringLiteral("focus=1")));
    // Esc left the dialog up, and so did the failure.
    const QStringList dialogo = estado("frmEmail");
    ASSERT_EQ(dialogo.size(), 2);
    for (const QString& linha : dialogo) {
        EXPECT_TRUE(linha.contains(QStringLiteral("visible=1"))) << linha.toStdString();
    }
    // The complete list in order: first the failure with the server's reason on a second line,
    // then the success, and nothing in between.
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              (QStringList{
                  QString::fromUtf8("Não foi possível enviar o email.\\nERRO: SMTP ERROR: MailTo:"
                                    "Permanent Failure-Addressing Status: Bad destination mailbox "
                                    "address 550 5.1.1 Mailbox unavailable"),
                  QStringLiteral("Email enviado com sucesso")}));
    // What was typed was still there for the second send.
    EXPECT_TRUE(
        estado("edtDestinatario").value(0).endsWith(QStringLiteral("text=errado@loja.com.br")));
    EXPECT_TRUE(estado("edtTitulo").value(0).endsWith(QStringLiteral("text=Vendas do dia")));
    EXPECT_TRUE(estado("mmoMensagem")
                    .value(1)
                    .endsWith(QString::fromUtf8("text=Bom dia,\\nsegue o relatório.")));
    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    // The refused attempt left no message on the server; the only one went to the corrected
    // address.
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].destinatarios, QStringList{QStringLiteral("cliente@loja.com.br")});
    const MensagemLida lida = lerMensagem(recebidas[0].bytes);
    EXPECT_EQ(lida.assunto, QStringLiteral("Vendas do dia"));
    EXPECT_TRUE(lida.corpo.startsWith(QString::fromUtf8("Bom dia,\r\nsegue o relatório.")))
        << lida.corpo.toStdString();
    ASSERT_EQ(lida.anexos.size(), 1);
    // The attachment has a fixed name and is a PDF, although the report opened was the text file
    // vendas.txt.
    EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("Relatorio.pdf"));
    // Only the second send's line is in the file; nothing of the earlier failure remains.
    EXPECT_EQ(decodificarAnsi(pasta.ler(QStringLiteral("RET.TXT"))),
              QStringLiteral("OK: Email enviado com sucesso.\r\n"));
}

}  // namespace
