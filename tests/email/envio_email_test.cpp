// The sending routine against real aiosmtpd peers: what arrives, and the
// result line of every outcome.
#include <QFile>
#include <functional>

#include "email/envio_email.h"
#include "envio_fixture.h"
#include "mensagem_lida.h"

namespace {

const QString kOk = QStringLiteral("OK: Email enviado com sucesso.\r\n");

using EnvioEmailTest = EnvioFixture;

// One request with every optional part filled in, followed through to the parsed messages. The two
// hidden copies and the visible recipients make three separate messages, and the checks in the
// loop hold for each of them unless they test the index.
TEST_F(EnvioEmailTest, EntregaCopiasOcultasAnexosECabecalhos) {
    ServidorSmtp servidor;
    // The tail holds a line with a lone dot, which ends the DATA phase when sent raw, and a line
    // that starts with a dot. With the 70000 bytes above 127 this shows that the attachment
    // survives transport only if it is encoded.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(70000, '\xA7') + "\n.\n.x\n";
    QByteArray png(5000, '\0');
    for (int i = 0; i < png.size(); ++i) {
        // 7 is odd, so the low byte of i * 7 runs through all 256 values before it repeats: 0, 7,
        // 14, ..., 252, 3. The 5000 bytes therefore include NUL, CR and LF many times over.
        png[i] = char(i * 7);
    }
    pasta.gravar(QStringLiteral("dados/relatório ação.pdf"), pdf);
    pasta.gravar(QStringLiteral("logo.png"), png);
    RequisicaoEmail c = campos(servidor.porta());
    // The blanks after the bar and at the end are deliberate: the expected recipients below have
    // none, so each entry must be trimmed after the split.
    c.emailCC = QStringLiteral("copia1@example.com| copia2@example.com ");
    c.emailBCC = QStringLiteral("oculta1@example.com|oculta2@example.com");
    c.emailTitulo = QStringLiteral("Orçamento nº 12 – ação");
    c.emailMsg = QStringLiteral("Olá, João|.linha com ponto|fim");
    // "\" separators as the management application writes them; an empty
    // entry and a missing file in between are skipped.
    c.nome_arq = QStringLiteral("dados\\relatório ação.pdf||nao_existe.pdf|logo.png");
    // A lower-case "s" must be enough to ask for the reading confirmation; it puts the sender's
    // address in both headers checked below, confirmacao and recibo.
    c.confirmaLeitura = QStringLiteral("s");

    ASSERT_TRUE(EnvioEmail().enviarEmail(c));
    EXPECT_EQ(retorno(), kOk);
    // The flag is read through a free function, not through the sender object, so it outlives the
    // send and must be down again once the hidden copies are done.
    EXPECT_FALSE(envioCopiaOcultaEmAndamento());

    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    // Fatal on purpose: the loop below indexes recebidas from 0 to 2.
    ASSERT_EQ(recebidas.size(), 3);
    // Order of arrival matters here: one message for each hidden copy first, then the message
    // shared by the main recipient and the visible copies. The first address of each list is also
    // the one expected in the To header.
    const QStringList esperados[] = {
        {QStringLiteral("oculta1@example.com")},
        {QStringLiteral("oculta2@example.com")},
        {QStringLiteral("destino@example.com"), QStringLiteral("copia1@example.com"),
         QStringLiteral("copia2@example.com")}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const MensagemRecebida& m = recebidas[i];
        EXPECT_EQ(m.destinatarios, esperados[i]);
        EXPECT_EQ(m.mailFrom, QStringLiteral("remetente@example.com"));
        // The declared size is what arrived (the server drops the final CR LF).
        ASSERT_EQ(m.opcoesMail.size(), 1);
        // mid(5) steps over "SIZE=" to reach the number. A text that is not a number would give 0
        // and fail the comparison, and the tolerance of 2 is the missing CR LF.
        EXPECT_NEAR(m.opcoesMail[0].mid(5).toLongLong(), m.tamanho, 2);

        const MensagemLida lida = lerMensagem(m.bytes);
        EXPECT_EQ(lida.para, esperados[i][0]);
        // The messages for hidden recipients carry no Cc at all; only the last one lists the
        // visible copies, joined with a comma and a blank.
        EXPECT_EQ(lida.copia,
                  i == 2 ? QStringLiteral("copia1@example.com, copia2@example.com") : QString());
        // Limited to the last message, because a hidden recipient does find their own address in
        // the To header of their own message.
        EXPECT_FALSE(m.bytes.contains("oculta") && i == 2);
        EXPECT_FALSE(lida.cabecalhos.contains(QStringLiteral("Bcc")));
        EXPECT_EQ(lida.de, QStringLiteral("remetente@example.com"));
        EXPECT_EQ(lida.assunto, c.emailTitulo);
        EXPECT_EQ(lida.confirmacao, QStringLiteral("remetente@example.com"));
        EXPECT_EQ(lida.recibo, QStringLiteral("remetente@example.com"));
        // Each bar in emailMsg becomes a CR LF. The second line keeps its single leading dot, so
        // dot stuffing on the wire has been undone exactly once.
        EXPECT_EQ(lida.corpo, QStringLiteral("Olá, João\r\n.linha com ponto\r\nfim"));
        EXPECT_EQ(lida.codificacaoCorpo, QStringLiteral("quoted-printable"));
        ASSERT_EQ(lida.anexos.size(), 2);
        // Only the file name is announced. The "dados\" part of the path, with its backslash, must
        // not reach the recipient.
        EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("relatório ação.pdf"));
        EXPECT_EQ(lida.anexos[0].tipo, QStringLiteral("application/pdf"));
        EXPECT_EQ(lida.anexos[0].bytes, pdf);
        EXPECT_EQ(lida.anexos[1].nome, QStringLiteral("logo.png"));
        EXPECT_EQ(lida.anexos[1].tipo, QStringLiteral("image/png"));
        EXPECT_EQ(lida.anexos[1].bytes, png);
        // Non-ASCII header text travels as encoded words only.
        EXPECT_FALSE(m.bytes.left(m.bytes.indexOf("\r\n\r\n")).contains("ç"));
    }
}

// A row describes the server to start (modo and extras) and how the message is expected to get in:
// with or without TLS, and by which AUTH mechanism.
struct CasoEscada {
    const char* nome;
    QString modo;
    QStringList extras;
    bool confiaNaCa;    // SMTP_CA_FILE names the test CA
    bool tls;           // the message arrived over TLS
    QString mecanismo;  // AUTH mechanism used, "" for none
};

// The request is the same in every row apart from the port, so the sender has to find out by
// itself which kind of connection and login the server wants. All rows must end in the same OK
// line.
TEST_F(EnvioEmailTest, EscadaDeLoginEncontraOServidor) {
    // This is the value campos() puts in emailSenha, so a login made with the request's own data
    // is accepted.
    const QStringList senha{QStringLiteral("--senha"), QStringLiteral("segredo")};
    const CasoEscada casos[] = {
        {"sem TLS: primeira tentativa", "plain", {}, true, false, ""},
        {"STARTTLS com AUTH PLAIN", "starttls", senha, true, true, "PLAIN"},
        {"AUTH LOGIN", "starttls", senha + QStringList{"--mecanismos", "LOGIN"}, true, true,
         "LOGIN"},
        {"CRAM-MD5 preferido", "plain", senha + QStringList{"--mecanismos", "PLAIN CRAM-MD5"}, true,
         false, "CRAM-MD5"},
        {"só TLS implícito: segunda tentativa", "implicito", senha, true, true, "PLAIN"},
    };
    for (const CasoEscada& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (!caso.confiaNaCa) {
            qunsetenv("RELATORIOS_SMTP_CA_FILE");
        }
        // A new server for each row, so the message and login lists start empty and the counts
        // below belong to this row alone.
        ServidorSmtp servidor(caso.modo, caso.extras);
        EXPECT_TRUE(EnvioEmail().enviarEmail(campos(servidor.porta())));
        EXPECT_EQ(retorno(), kOk);
        const QList<MensagemRecebida> recebidas = servidor.mensagens();
        ASSERT_EQ(recebidas.size(), 1);
        EXPECT_EQ(recebidas[0].tls, caso.tls);
        const QList<QJsonObject> logins = servidor.logins();
        if (caso.mecanismo.isEmpty()) {
            EXPECT_TRUE(logins.isEmpty());
        } else {
            // Exactly one login: the first mechanism chosen is accepted and nothing is tried after
            // it.
            ASSERT_EQ(logins.size(), 1);
            EXPECT_EQ(logins[0][QStringLiteral("mecanismo")].toString(), caso.mecanismo);
            EXPECT_TRUE(logins[0][QStringLiteral("ok")].toBool());
            // Ties the message to the session that logged in, not merely to a server that saw a
            // login at some point.
            EXPECT_EQ(recebidas[0].login, QStringLiteral("remetente@example.com"));
        }
        // SetUp sets the variable once per test, not once per row, so it is restored here for the
        // next row. A fatal assertion above skips this line, and TearDown then removes the
        // variable.
        qputenv("RELATORIOS_SMTP_CA_FILE", certificadosDeTeste().ca.toUtf8());
    }
}

// Peers that must not get the password or the message: a certificate that
// does not verify ends the send on the first connection; a server that
// offers STARTTLS and then cannot start it is never given AUTH in clear; a
// greeting that never ends is cut. Each ends with an "ERRO: " line.
TEST_F(EnvioEmailTest, ServidorHostilNaoRecebeSenhaNemMensagem) {
    const QStringList senha{QStringLiteral("--senha"), QStringLiteral("segredo")};
    const struct {
        const char* nome;
        QString modo;
        bool confiaNaCa;
        // Only the start is compared, because the text after it gives details that the table does
        // not fix.
        QString inicioRetorno;
        int conexoes;  // -1: not counted
    } casos[] = {
        {"certificado não confiável", "starttls", false,
         "ERRO: SMTP ERROR: Login: certificado do servidor recusado: ", 1},
        // The refused handshake never reaches the SMTP layer that counts.
        {"certificado não confiável, TLS implícito", "implicito", false,
         "ERRO: SMTP ERROR: Login: certificado do servidor recusado: ", -1},
        {"STARTTLS oferecido e quebrado", "starttls-quebrado", true, "ERRO: SMTP ERROR: Login:", 4},
        {"saudação sem fim", "inundar", true, "ERRO: SMTP ERROR: Login:", -1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (!caso.confiaNaCa) {
            qunsetenv("RELATORIOS_SMTP_CA_FILE");
        }
        ServidorSmtp servidor(caso.modo, senha);
        EXPECT_FALSE(EnvioEmail().enviarEmail(campos(servidor.porta())));
        EXPECT_TRUE(retorno().startsWith(caso.inicioRetorno)) << retorno().toStdString();
        // A bound on the whole line: a peer that keeps talking must not have its endless greeting
        // copied into RET.TXT.
        EXPECT_LT(retorno().size(), 1000);
        EXPECT_TRUE(servidor.mensagens().isEmpty());
        // The server also records logins that fail, so an empty list means that no AUTH attempt
        // was recorded.
        EXPECT_TRUE(servidor.logins().isEmpty());
        if (caso.conexoes >= 0) {
            // One connection for the refused certificate means that no later attempt follows it,
            // whereas the broken STARTTLS goes through four attempts, all without a login.
            EXPECT_EQ(servidor.conexoes(), caso.conexoes);
        }
        qputenv("RELATORIOS_SMTP_CA_FILE", certificadosDeTeste().ca.toUtf8());
    }
}

// One row for each outcome: the server's options, a change to the default request, and what must
// be left behind in RET.TXT and on the server. A row may also describe a success, as the
// alternative login does.
struct CasoFalha {
    const char* nome;
    QStringList extras;
    // Must hold a callable in every row, since calling an empty std::function throws. Rows that
    // change nothing use nada.
    std::function<void(RequisicaoEmail&)> ajustar;
    QString retorno;             // RET.TXT, one line, without its final CR LF
    // Not always 0 for a failure. A refused QUIT comes after delivery, and a refused second hidden
    // copy comes after the first has gone, so both rows return false with one message received.
    int mensagens;               // messages that reached the server
    QStringList loginsTentados;  // AUTH login names, in order
};

TEST_F(EnvioEmailTest, CadaDesfechoEscreveSeuTextoDeRetorno) {
    const QStringList auth{QStringLiteral("--senha"), QStringLiteral("segredo")};
    const auto nada = [](RequisicaoEmail&) {};
    const CasoFalha casos[] = {
        {"MAIL FROM recusado",
         {"--recusar-mail-from"},
         nada,
         "ERRO: SMTP ERROR: MailFrom:Permanent Failure-Security or Policy Status: Delivery not "
         "authorized, message refused 550 5.7.1 Sender refused",
         0,
         {}},
        {"destinatário recusado: tenta o login alternativo",
         auth + QStringList{"--recusar-rcpt", "destino@example.com"},
         nada,
         "ERRO: SMTP ERROR: MailTo:Permanent Failure-Addressing Status: Bad destination mailbox "
         "address 550 5.1.1 Mailbox unavailable",
         0,
         {"remetente@example.com", "remetente=example.com"}},
        {"servidor só aceita o login alternativo",
         auth + QStringList{"--login", "remetente=example.com", "--exigir-login"},
         nada,
         "OK: Email enviado com sucesso.",
         1,
         {"remetente@example.com", "remetente=example.com"}},
        // Refused before connecting: one RCPT must not become two header addresses.
        {"vários endereços num só To",
         {},
         [](RequisicaoEmail& c) { c.emailTo = QStringLiteral("a@example.com, b@example.com"); },
         "ERRO: ENDEREÇO DE EMAIL INVÁLIDO (contém caracteres não permitidos).",
         0,
         {}},
        {"cópia recusada",
         {"--recusar-rcpt", "c2@example.com"},
         [](RequisicaoEmail& c) { c.emailCC = QStringLiteral("c1@example.com|c2@example.com"); },
         "ERRO: SMTP ERROR: MailToCC:Permanent Failure-Addressing Status: Bad destination "
         "mailbox address 550 5.1.1 Mailbox unavailable",
         0,
         {}},
        {"cópia oculta recusada: a primeira já foi",
         {"--recusar-rcpt", "o2@example.com"},
         [](RequisicaoEmail& c) { c.emailBCC = QStringLiteral("o1@example.com|o2@example.com"); },
         "ERRO: SMTP ERROR: MailToBCC:Success-Other or Undefined Status: Other undefined "
         "Status 250 OK",
         1,
         {}},
        {"DATA recusado",
         {"--recusar-data"},
         nada,
         "ERRO: MailData erro.Permanent Failure-Message Content or Media Status: Other or "
         "undefined media error 554 5.6.0 Message content rejected",
         0,
         {}},
        {"QUIT recusado",
         {"--recusar-quit"},
         nada,
         "SMTP ERROR: Logout:Permanent Failure-Mail System Status: Other or undefined mail "
         "system status 554 5.3.0 QUIT refused",
         1,
         {}},
        {"nenhum servidor",
         {},
         [](RequisicaoEmail& c) { c.emailPorta = portaFechada(); },
         "ERRO: SMTP ERROR: Login:?\?\?-Other or Undefined Status: Other undefined Status "
         "Connection refused",
         0,
         {}},
    };
    for (const CasoFalha& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ServidorSmtp servidor(QStringLiteral("plain"), caso.extras);
        RequisicaoEmail c = campos(servidor.porta());
        // Runs after campos() so that a row can override any field, the port included: the row
        // without a server replaces the running server's port with a closed one.
        caso.ajustar(c);
        const bool ok = EnvioEmail().enviarEmail(c);
        // The return value has no column of its own; it must be true exactly when the expected
        // line starts with "OK".
        EXPECT_EQ(ok, caso.retorno.startsWith(QLatin1String("OK")));
        // All rows write to the same folder, so an exact match also shows that the line replaces
        // the one from the previous row instead of being added to it.
        EXPECT_EQ(retorno(), caso.retorno + QStringLiteral("\r\n"));
        EXPECT_EQ(servidor.mensagens().size(), caso.mensagens);
        QStringList tentados;
        for (const QJsonObject& login : servidor.logins()) {
            tentados.append(login[QStringLiteral("login")].toString());
        }
        EXPECT_EQ(tentados, caso.loginsTentados);
        // Checked after failures too, above all after the refused second hidden copy, where the
        // send stops in the middle of the hidden copies.
        EXPECT_FALSE(envioCopiaOcultaEmAndamento());
    }
}

TEST_F(EnvioEmailTest, FalhasRoteadasNaoTocamOArquivoDeRetorno) {
    ServidorSmtp servidor(QStringLiteral("plain"), {QStringLiteral("--recusar-mail-from")});
    // Known content tells an untouched file from one that was emptied or written again; a missing
    // file could not show that.
    pasta.gravar(QStringLiteral("RET.TXT"), "antes\r\n");
    QStringList roteados;
    EnvioEmail envio([&roteados](const QString& texto) { roteados.append(texto); });
    EXPECT_FALSE(envio.enviarEmail(campos(servidor.porta())));
    // One failure gives one call, and the index below relies on it.
    ASSERT_EQ(roteados.size(), 1);
    EXPECT_TRUE(roteados[0].startsWith(QLatin1String("ERRO: SMTP ERROR: MailFrom:")));
    EXPECT_EQ(retorno(), QStringLiteral("antes\r\n"));
}

// Requests that must be turned down before anything is sent. One server serves all rows, so the
// two checks after the loop cover every row at once.
TEST_F(EnvioEmailTest, DadosIncompletosOuPerigososNaoConectam) {
    ServidorSmtp servidor;
    // Covers more than empty fields: "0", blanks only and a port that is not a number all count as
    // missing.
    const QString incompleto = QStringLiteral("ERRO: ALGUNS DADOS ESTÃO INCOMPLETOS.\r\n");
    const QString quebra =
        QStringLiteral("ERRO: ENDEREÇO DE EMAIL INVÁLIDO (contém quebra de linha).\r\n");
    const QString proibido =
        QStringLiteral("ERRO: ENDEREÇO DE EMAIL INVÁLIDO (contém caracteres não permitidos).\r\n");
    // The rows also fix the order of the checks. The first one with a line break contains ">" and
    // "<" as well, yet must be reported as a line break, so that check comes before the one for
    // forbidden characters. A lone CR or a lone LF is enough, and quotes around the address do not
    // excuse it.
    const struct {
        const char* nome;
        std::function<void(RequisicaoEmail&)> ajustar;
        QString retorno;
    } casos[] = {
        {"To 0", [](RequisicaoEmail& c) { c.emailTo = QStringLiteral("0"); }, incompleto},
        {"remetente em branco", [](RequisicaoEmail& c) { c.emailFrom = QStringLiteral("  "); },
         incompleto},
        {"senha vazia", [](RequisicaoEmail& c) { c.emailSenha.clear(); }, incompleto},
        {"servidor 0", [](RequisicaoEmail& c) { c.emailSmtp = QStringLiteral("0"); }, incompleto},
        {"porta 0", [](RequisicaoEmail& c) { c.emailPorta = QStringLiteral("0"); }, incompleto},
        {"porta não numérica", [](RequisicaoEmail& c) { c.emailPorta = QStringLiteral("vinte"); },
         incompleto},
        {"quebra de linha no To",
         [](RequisicaoEmail& c) {
             c.emailTo = QStringLiteral("a@example.com>\r\nRCPT TO:<b@example.com");
         },
         quebra},
        {"quebra de linha no remetente",
         [](RequisicaoEmail& c) { c.emailFrom = QStringLiteral("r@example.com\nDATA"); }, quebra},
        {"quebra de linha numa cópia entre aspas",
         [](RequisicaoEmail& c) { c.emailCC = QStringLiteral("\"c@example.com\r\nQUIT\""); },
         quebra},
        {"CR numa cópia sem aspas",
         [](RequisicaoEmail& c) { c.emailCC = QStringLiteral("c@example.com\rintruso@evil.com"); },
         quebra},
        {"LF numa cópia oculta",
         [](RequisicaoEmail& c) { c.emailBCC = QStringLiteral("o@example.com\nintruso@evil.com"); },
         quebra},
        {"parâmetro ESMTP no To",
         [](RequisicaoEmail& c) { c.emailTo = QStringLiteral("to@example.com> NOTIFY=NEVER"); },
         proibido},
        {"duas pessoas num endereço",
         [](RequisicaoEmail& c) { c.emailTo = QStringLiteral("a@x.com,b@evil.com"); }, proibido},
        {"ponto e vírgula na cópia",
         [](RequisicaoEmail& c) { c.emailCC = QStringLiteral("a@x.com;b@evil.com"); }, proibido},
        {"branco no meio da cópia oculta",
         [](RequisicaoEmail& c) { c.emailBCC = QStringLiteral("a@x.com b@evil.com"); }, proibido},
        {"sinal de menor no remetente",
         [](RequisicaoEmail& c) { c.emailFrom = QStringLiteral("<r@example.com"); }, proibido},
        {"controle no To",
         [](RequisicaoEmail& c) { c.emailTo = QStringLiteral("a\x01@example.com"); }, proibido},
        {"cópia sem arroba",
         [](RequisicaoEmail& c) { c.emailCC = QStringLiteral("c@example.com|gerente"); },
         QStringLiteral("ERRO: ENDEREÇO DE EMAIL INVÁLIDO (não contém @).\r\n")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        RequisicaoEmail c = campos(servidor.porta());
        caso.ajustar(c);
        EXPECT_FALSE(EnvioEmail().enviarEmail(c));
        EXPECT_EQ(retorno(), caso.retorno);
    }
    EXPECT_TRUE(servidor.mensagens().isEmpty());
    EXPECT_TRUE(servidor.logins().isEmpty());
}

// Two sends from one request object: first a body taken from a file under a title with a line
// break, then no body at all and one attachment.
TEST_F(EnvioEmailTest, CorpoDeArquivoSemCorpoEAssuntoComQuebra) {
    ServidorSmtp servidor;
    // The message text is the name of an existing file, so its content is sent in place of the
    // name. It is stored in the ANSI code page, and the accent in "orçamento" shows that it is
    // decoded as such.
    pasta.gravarAnsi(QStringLiteral("corpo.txt"),
                     QStringLiteral("Prezado cliente,\nSegue o orçamento.\n"));
    RequisicaoEmail c = campos(servidor.porta());
    c.emailMsg = QStringLiteral("corpo.txt");
    // Copied as it stands into the header, the second half would become a Bcc line of its own. The
    // checks below want it to remain inside the subject, with no Bcc header and no extra
    // recipient.
    c.emailTitulo = QStringLiteral("Oi\r\nBcc: intruso@example.com");
    ASSERT_TRUE(EnvioEmail().enviarEmail(c));
    // The rest of the request stays as it was, so the second message goes out under the same
    // title.
    c.emailMsg.clear();
    pasta.gravar(QStringLiteral("a.txt"), "anexo");
    c.nome_arq = QStringLiteral("a.txt");
    ASSERT_TRUE(EnvioEmail().enviarEmail(c));

    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 2);
    const MensagemLida doArquivo = lerMensagem(recebidas[0].bytes);
    // The file has bare LF line ends; they arrive as CR LF, and the final one is kept.
    EXPECT_EQ(doArquivo.corpo, QStringLiteral("Prezado cliente,\r\nSegue o orçamento.\r\n"));
    EXPECT_EQ(recebidas[0].destinatarios, QStringList{QStringLiteral("destino@example.com")});
    EXPECT_TRUE(doArquivo.cabecalho(QStringLiteral("Bcc")).isEmpty());
    EXPECT_TRUE(doArquivo.assunto.contains(QLatin1String("intruso@example.com")));
    const MensagemLida semCorpo = lerMensagem(recebidas[1].bytes);
    // An empty message text leaves the body part out altogether instead of sending an empty one.
    EXPECT_FALSE(semCorpo.temCorpo);
    ASSERT_EQ(semCorpo.anexos.size(), 1);
    EXPECT_EQ(semCorpo.anexos[0].bytes, QByteArray("anexo"));
}

}  // namespace
