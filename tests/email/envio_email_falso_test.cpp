// The sending routine against the in-memory SMTP transport: which rungs of
// the login ladder are tried and when it stops, the retry under the
// alternative login name, blind copies as nested sends, and the result line
// of each outcome. The end-to-end suite runs the same routine against
// aiosmtpd; here each refusal is placed exactly.
#include <gtest/gtest.h>

#include <QDir>

#include "common/texto_ansi.h"
#include "email/envio_email.h"
#include "support/pasta_temporaria.h"
#include "transporte_smtp_falso.h"

namespace {

using Seguranca = ServidorSmtpFalso::Seguranca;

// RET.TXT is compared whole, line end included.
const QString kOk = QStringLiteral("OK: Email enviado com sucesso.\r\n");
// The line a test places in RET.TXT beforehand. Finding it still there means the routine has
// written no result yet.
const QString kAguarde = QStringLiteral("AGUARDE ENVIANDO EMAIL...\r\n");

// Expected lines take their description from this call, so the tests fix where it stands in the
// line, not its wording.
QString descrever(const char* resposta) {
    return platform::describeEnhancedStatus(QString::fromLatin1(resposta));
}

// Holds one fake server and one complete request per test. A test adjusts servidor_ or email_,
// calls enviar, and then reads the outcome from RET.TXT and from the steps and messages the server
// recorded.
class EnvioEmailFalsoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        anterior_ = QDir::currentPath();
        QDir::setCurrent(pasta_.caminho());
        // Must follow the change of folder, because the routine writes RET.TXT to the current one.
        pasta_.gravar(QStringLiteral("RET.TXT"), kAguarde.toLatin1());
        email_.emailTo = QStringLiteral("destino@example.com");
        email_.emailFrom = QStringLiteral("remetente@example.com");
        email_.emailSenha = QStringLiteral("segredo");
        email_.emailSmtp = QStringLiteral("smtp.example.com");
        email_.emailPorta = QStringLiteral("587");
        email_.emailTitulo = QStringLiteral("Assunto");
        email_.emailMsg = QStringLiteral("Corpo");
    }
    void TearDown() override { QDir::setCurrent(anterior_); }

    // Builds a new sender for each call, so only servidor_, email_ and the files carry over
    // between calls. With a callback in rota, failure text goes there instead of RET.TXT.
    bool enviar(EnvioEmail::RotaFalha rota = nullptr) {
        return EnvioEmail(std::move(rota), fabricaFalsa(servidor_)).enviarEmail(email_);
    }
    QString retorno() const { return decodificarAnsi(pasta_.ler(QStringLiteral("RET.TXT"))); }
    // filter keeps the recorded order, so the list shows the rungs as they were climbed.
    QStringList logins() const { return servidor_.passos.filter(QStringLiteral("LOGIN ")); }

    PastaTemporaria pasta_;
    ServidorSmtpFalso servidor_;
    RequisicaoEmail email_;

  private:
    QString anterior_;
};

// The rungs are STARTTLS, TLS from the first byte, TLS again with the STARTTLS flag also set, and
// no TLS. A failed rung leads to the next one, except that a refused certificate ends the climb at
// once.
TEST_F(EnvioEmailFalsoTest, EscadaDeLoginTentaOsDegrausEmOrdemEParaNoCertificado) {
    const QString starttls = QStringLiteral("LOGIN tls=0 starttls=1 remetente@example.com");
    const QString tls = QStringLiteral("LOGIN tls=1 starttls=0 remetente@example.com");
    const QString tlsDeNovo = QStringLiteral("LOGIN tls=1 starttls=1 remetente@example.com");
    const QString semTls = QStringLiteral("LOGIN tls=0 starttls=0 remetente@example.com");
    // Nothing after this text is tried: with implicit TLS the first rung fails before a
    // certificate matters, the second meets it, and the third never runs.
    const QString certificado = QStringLiteral(
        "ERRO: SMTP ERROR: Login: certificado do servidor recusado: "
        "The certificate is self-signed, and untrusted\r\n");
    const QString recusaSemTls =
        QStringLiteral("o servidor oferece STARTTLS: login sem TLS recusado");
    const struct {
        const char* nome;
        Seguranca seguranca;
        // How many connections fail before the server answers; they use up the first rungs. With 2
        // lost, a TLS server is reached on the third rung, and with 4 every rung fails.
        int conexoesPerdidas;
        bool certificadoRecusado;
        QStringList tentativas;
        QString retorno;
        // Rows that leave the port out get 587; the order of the first two rungs depends on it.
        const char* porta = "587";
    } casos[] = {
        {"STARTTLS", Seguranca::StartTls, 0, false, {starttls}, kOk},
        // Port 465 is TLS from the first byte: that rung goes first there.
        {"porta 465", Seguranca::TlsImplicito, 0, false, {tls}, kOk, "465"},
        {"porta 465 com STARTTLS", Seguranca::StartTls, 0, false, {tls, starttls}, kOk, "465"},
        {"TLS implícito", Seguranca::TlsImplicito, 0, false, {starttls, tls}, kOk},
        {"TLS implícito na segunda vez",
         Seguranca::TlsImplicito,
         2,
         false,
         {starttls, tls, tlsDeNovo},
         kOk},
        // A server without TLS is reached on the first rung already.
        {"sem TLS", Seguranca::SemTls, 0, false, {starttls}, kOk},
        {"sem TLS, no último degrau",
         Seguranca::SemTls,
         3,
         false,
         {starttls, tls, tlsDeNovo, semTls},
         kOk},
        {"certificado recusado no STARTTLS", Seguranca::StartTls, 0, true, {starttls}, certificado},
        {"certificado recusado no TLS implícito",
         Seguranca::TlsImplicito,
         0,
         true,
         {starttls, tls},
         certificado},
        // The plain rung never gives the password to a server offering STARTTLS.
        {"sem TLS recusado com STARTTLS oferecido",
         Seguranca::StartTls,
         1,
         false,
         {starttls, tls, tlsDeNovo, semTls},
         QStringLiteral("ERRO: SMTP ERROR: Login:") +
             platform::describeEnhancedStatus(recusaSemTls) + u' ' + recusaSemTls +
             QStringLiteral("\r\n")},
        {"servidor fora do ar",
         Seguranca::StartTls,
         4,
         false,
         {starttls, tls, tlsDeNovo, semTls},
         // No reply came: what went wrong below SMTP is the reason.
         QStringLiteral("ERRO: SMTP ERROR: Login:") + descrever("") +
             QStringLiteral(" Connection refused\r\n")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Steps and messages pile up in the server, and SetUp runs once per test, not per row. A
        // fresh server and a rewritten RET.TXT keep the rows independent.
        servidor_ = ServidorSmtpFalso();
        servidor_.seguranca = caso.seguranca;
        servidor_.conexoesPerdidas = caso.conexoesPerdidas;
        servidor_.certificadoRecusado = caso.certificadoRecusado;
        email_.emailPorta = QString::fromLatin1(caso.porta);
        pasta_.gravar(QStringLiteral("RET.TXT"), kAguarde.toLatin1());

        // The return value has to agree with the line written: true only with the success line.
        EXPECT_EQ(enviar(), caso.retorno == kOk);

        EXPECT_EQ(logins(), caso.tentativas);
        EXPECT_EQ(retorno(), caso.retorno);
        EXPECT_EQ(servidor_.mensagens.size(), caso.retorno == kOk ? 1 : 0);
        // DATA must not appear in a failed login, so no content leaves before a login succeeds.
        EXPECT_EQ(servidor_.passos.contains(QStringLiteral("DATA")), caso.retorno == kOk);
    }
}

// The login itself is accepted and the refusal comes at the recipient. The routine then quits and
// opens a second session with = in place of @ in the login name.
TEST_F(EnvioEmailFalsoTest, DestinatarioRecusadoTentaDeNovoComOLoginAlternativo) {
    servidor_.loginsSemPermissao.insert(QStringLiteral("remetente@example.com"));

    ASSERT_TRUE(enviar());

    EXPECT_EQ(retorno(), kOk);
    // The whole sequence is compared: the first session ends with QUIT and without DATA, so the
    // message can't go twice. The sender address keeps its @ in both sessions; only the login
    // changes.
    EXPECT_EQ(servidor_.passos,
              QStringList({QStringLiteral("LOGIN tls=0 starttls=1 remetente@example.com"),
                           QStringLiteral("MAIL remetente@example.com"),
                           QStringLiteral("RCPT destino@example.com"), QStringLiteral("QUIT"),
                           QStringLiteral("LOGIN tls=0 starttls=1 remetente=example.com"),
                           QStringLiteral("MAIL remetente@example.com"),
                           QStringLiteral("RCPT destino@example.com"), QStringLiteral("DATA"),
                           QStringLiteral("QUIT")}));
    // Fatal on a mismatch, since the next line indexes the list.
    ASSERT_EQ(servidor_.mensagens.size(), 1);
    EXPECT_EQ(servidor_.mensagens[0].remetente, QStringLiteral("remetente@example.com"));
}

// Each row sets up a refusal at a different stage, and the prefix in RET.TXT names that stage:
// MailTo, MailToCC, MailData or Logout.
TEST_F(EnvioEmailFalsoTest, RecusasDoEnvelopeEDoFimEscrevemSeuTexto) {
    const struct {
        const char* nome;
        std::function<void(ServidorSmtpFalso&)> preparar;
        QString retorno;
    } casos[] = {
        {"destinatário recusado também com o login alternativo",
         [](ServidorSmtpFalso& s) {
             // Both spellings are barred, so the retry fails as well and the refusal becomes
             // final.
             s.loginsSemPermissao = {QStringLiteral("remetente@example.com"),
                                     QStringLiteral("remetente=example.com")};
         },
         QStringLiteral("ERRO: SMTP ERROR: MailTo:") + descrever("550 5.7.1 Relaying denied") +
             QStringLiteral(" 550 5.7.1 Relaying denied\r\n")},
        {"cópia recusada",
         [](ServidorSmtpFalso& s) {
             s.destinatariosRecusados = {QStringLiteral("copia@example.com")};
         },
         QStringLiteral("ERRO: SMTP ERROR: MailToCC:") + descrever("550 5.1.1 User unknown") +
             QStringLiteral(" 550 5.1.1 User unknown\r\n")},
        {"mensagem recusada", [](ServidorSmtpFalso& s) { s.recusarDados = true; },
         QStringLiteral("ERRO: MailData erro.") + descrever("554 5.6.0 Message rejected") +
             QStringLiteral(" 554 5.6.0 Message rejected\r\n")},
        // The message went; the line says so without "ERRO: ", as it always has.
        {"QUIT recusado", [](ServidorSmtpFalso& s) { s.recusarQuit = true; },
         QStringLiteral("SMTP ERROR: Logout:") + descrever("421 4.4.2 Bye anyway") +
             QStringLiteral(" 421 4.4.2 Bye anyway\r\n")},
    };
    // Set for every row, though only the second refuses this address; in the first, the main
    // recipient fails before the copy is reached.
    email_.emailCC = QStringLiteral("copia@example.com");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // RET.TXT isn't rewritten between rows. Their expected lines all differ, so a line left by
        // the row before can't pass.
        servidor_ = ServidorSmtpFalso();
        caso.preparar(servidor_);

        // False even when only QUIT was refused and the message had already been accepted.
        EXPECT_FALSE(enviar());

        EXPECT_EQ(retorno(), caso.retorno);
    }
}

TEST_F(EnvioEmailFalsoTest, CopiasOcultasSaoEnviosAninhadosSemLinhaDeSucesso) {
    email_.emailCC = QStringLiteral("copia@example.com");
    // A bar separates the addresses, and each one gets its own send.
    email_.emailBCC = QStringLiteral("oculta1@example.com|oculta2@example.com");
    // What could be seen at the moment a message was accepted; after enviar returns, the flag and
    // the file have already changed.
    struct NaEntrega {
        bool copiaOculta;
        QString retorno;
    };
    QList<NaEntrega> entregas;
    // Captures the local list by reference, so it may run only while this test is active.
    servidor_.aoAceitarMensagem = [&] {
        entregas.append({envioCopiaOcultaEmAndamento(), retorno()});
    };

    ASSERT_TRUE(enviar());

    EXPECT_EQ(retorno(), kOk);
    EXPECT_FALSE(envioCopiaOcultaEmAndamento());
    // Messages are listed in order of acceptance: both blind copies come before the main one.
    ASSERT_EQ(servidor_.mensagens.size(), 3);
    EXPECT_EQ(servidor_.mensagens[0].destinatarios,
              QStringList{QStringLiteral("oculta1@example.com")});
    EXPECT_EQ(servidor_.mensagens[1].destinatarios,
              QStringList{QStringLiteral("oculta2@example.com")});
    // The main envelope has the recipient and the open copy but neither hidden address.
    EXPECT_EQ(
        servidor_.mensagens[2].destinatarios,
        QStringList({QStringLiteral("destino@example.com"), QStringLiteral("copia@example.com")}));
    // Each blind copy is a session of its own, opened while the main one
    // waits after its recipients.
    EXPECT_EQ(logins().size(), 3);
    // Login, MAIL and the first recipient take steps 0 to 2. Index 3 shows that no nested session
    // began before the main recipients were accepted.
    EXPECT_EQ(servidor_.passos.indexOf(QStringLiteral("RCPT copia@example.com")), 3);
    // Nothing but the main send writes the success line.
    ASSERT_EQ(entregas.size(), 3);
    EXPECT_TRUE(entregas[0].copiaOculta);
    EXPECT_TRUE(entregas[1].copiaOculta);
    EXPECT_FALSE(entregas[2].copiaOculta);
    for (const NaEntrega& entrega : entregas) {
        // Holds for the main message too: its success line is written only after the server has
        // accepted it.
        EXPECT_EQ(entrega.retorno, kAguarde);
    }
}

// The first blind copy goes out, the second is refused, and the main send stops before its own
// DATA. A failed send can therefore have delivered some of its blind copies.
TEST_F(EnvioEmailFalsoTest, CopiaOcultaRecusadaTerminaOEnvio) {
    email_.emailBCC = QStringLiteral("oculta1@example.com|oculta2@example.com");
    servidor_.destinatariosRecusados.insert(QStringLiteral("oculta2@example.com"));
    QStringList roteados;

    // The callback gets the raw text, with a line break between description and reply; the same
    // kind of failure in RET.TXT has a space there.
    EXPECT_FALSE(enviar([&roteados](const QString& texto) { roteados.append(texto); }));

    // The nested send's own failure, then the main send's with its last
    // reply (its recipient was accepted).
    EXPECT_EQ(roteados,
              QStringList({QStringLiteral("ERRO: SMTP ERROR: MailTo:") +
                               descrever("550 5.1.1 User unknown") +
                               QStringLiteral("\r\n550 5.1.1 User unknown"),
                           QStringLiteral("ERRO: SMTP ERROR: MailToBCC:") +
                               descrever("250 2.1.5 Ok") + QStringLiteral("\r\n250 2.1.5 Ok")}));
    // With a callback in place, neither failure touches RET.TXT.
    EXPECT_EQ(retorno(), kAguarde);
    ASSERT_EQ(servidor_.mensagens.size(), 1);
    EXPECT_EQ(servidor_.mensagens[0].destinatarios,
              QStringList{QStringLiteral("oculta1@example.com")});
    // The single DATA belongs to the first blind copy.
    EXPECT_EQ(servidor_.passos.count(QStringLiteral("DATA")), 1);
    // The flag must be cleared on the failing path too, or later sends would be taken for blind
    // copies.
    EXPECT_FALSE(envioCopiaOcultaEmAndamento());
}

}  // namespace
