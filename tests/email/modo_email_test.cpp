// The EMAIL mode: the request file's rules (carregarEmail) in-process, and
// the real program end to end against an aiosmtpd peer.
#include <QDirIterator>
#include <QElapsedTimer>

#include "email/carregar_email.h"
#include "email/requisicao_email.h"
#include "envio_fixture.h"
#include "mensagem_lida.h"
#include "support/programa.h"

namespace {

using CarregarEmailTest = EnvioFixture;

// Each case overwrites the same dados/email.ini and reads it again. The two gaps differ: a
// numbered section that is absent ends the list, so ARQ3 is dropped without ARQ2, whereas a
// section present without its nome_arq key still takes a place, giving "x.pdf||b.pdf". A blank
// NOME_ARQ at the start adds no leading separator.
TEST_F(CarregarEmailTest, ListaDeAnexosSegueAsSecoesNumeradas) {
    const struct {
        const char* nome;
        const char* ini;
        const char* lista;
    } casos[] = {
        {"NOME_ARQ em branco e ARQ1..ARQ3",
         "[NOME_ARQ]\nnome_arq=\n[ARQ1]\nnome_arq=a.pdf\n[ARQ2]\nnome_arq=b.pdf\n"
         "[ARQ3]\nnome_arq=c.pdf\n",
         "a.pdf|b.pdf|c.pdf"},
        {"só NOME_ARQ", "[NOME_ARQ]\nnome_arq=x.pdf\n", "x.pdf"},
        {"ARQ2 ausente: ARQ3 ignorado",
         "[NOME_ARQ]\nnome_arq=x.pdf\n[ARQ1]\nnome_arq=a.pdf\n[ARQ3]\nnome_arq=c.pdf\n",
         "x.pdf|a.pdf"},
        {"ARQ1 sem nome_arq com a lista começada",
         "[NOME_ARQ]\nnome_arq=x.pdf\n[ARQ1]\noutra=1\n[ARQ2]\nnome_arq=b.pdf\n", "x.pdf||b.pdf"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        pasta.gravarAnsi(QStringLiteral("dados/email.ini"), QString::fromUtf8(caso.ini));
        // With false the request file must survive the reading; the call with true further down
        // must remove it.
        const RequisicaoEmail lido = carregarEmail(false);
        EXPECT_EQ(lido.nome_arq, QString::fromUtf8(caso.lista));
        EXPECT_TRUE(pasta.existe(QStringLiteral("dados/email.ini")));
    }
    // Blanks around the message go, the inner bars become "\r", and the lower-case "s" is kept as
    // written: folding its case is not the loader's job.
    pasta.gravarAnsi(QStringLiteral("dados/email.ini"),
                     QStringLiteral("[EMAIL]\nemailMsg=  um|dois|três  \nconfirmaLeitura=s\n"));
    const RequisicaoEmail lido = carregarEmail(true);
    EXPECT_EQ(lido.emailMsg, QStringLiteral("um\rdois\rtrês"));
    EXPECT_EQ(lido.confirmaLeitura, QStringLiteral("s"));
    EXPECT_FALSE(pasta.existe(QStringLiteral("dados/email.ini")));
}

// Runs the real program on the test's own folder. A request must be written before each run,
// because the program removes dados/email.ini when it takes it.
class ModoEmailTest : public EnvioFixture {
  protected:
    ResultadoPrograma executar() {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("EMAIL")};
        // The server's certificate is signed by a CA made for these tests, so the program is given
        // that CA's file to verify it against.
        opcoes.ambiente.insert(QStringLiteral("RELATORIOS_SMTP_CA_FILE"), certificadosDeTeste().ca);
        // Well above the longest reply held back here, 8 s, so a slow but correct run is not cut
        // off.
        opcoes.limiteMs = 60000;
        return executarPrograma(opcoes);
    }
    // The full request: TLS, password, To, Cc and Bcc, accented text and two attachments with
    // backslash paths, which must reach dav/ and dados/ under the test's folder. Both values go
    // through one arg() call, so a "%2" inside the first would not be replaced by the second.
    void gravarPedido(const QString& porta) {
        pasta.gravarAnsi(
            QStringLiteral("dados/email.ini"),
            QStringLiteral("[NOME_ARQ]\nnome_arq=\n[ARQ1]\nnome_arq=.\\dav\\orçamento 12.pdf\n"
                           "[ARQ2]\nnome_arq=.\\dados\\planilha.csv\n"
                           "[EMAIL]\nemailFrom=loja@example.com\nemailSenha=%1\n"
                           "emailPorta=%2\nemailSmtp=127.0.0.1\nemailTo=cliente@example.com\n"
                           "emailCC=gerente@example.com\nemailBCC=arquivo@example.com\n"
                           "emailTitulo=Orçamento de peças\n"
                           "emailMsg=Olá, José!|Segue o orçamento.|Atenção ao prazo.\n"
                           "emailSSL=S\nconfirmaLeitura=N\n")
                .arg(kSenha, porta));
    }
    // One recipient, no copies or attachments: one message, one session.
    void gravarPedidoSimples(const QString& porta,
                             const QString& para = QStringLiteral("cliente@example.com")) {
        pasta.gravarAnsi(QStringLiteral("dados/email.ini"),
                         QStringLiteral("[EMAIL]\nemailFrom=loja@example.com\nemailSenha=x\n"
                                        "emailPorta=%1\nemailSmtp=127.0.0.1\nemailTo=%2\n"
                                        "emailTitulo=Teste\nemailMsg=Corpo\n")
                             .arg(porta, para));
    }
    // Distinctive enough that finding it in an output or a file can only mean the password was
    // written there.
    static constexpr const char* kSenha = "Senha-Secreta-77";
};

// Follows one full request through everything it leaves behind: exit code, RET.TXT, the waiting
// window, the messages as the server got them, and the absence of the password. It ends with a
// second run that has no request to read.
TEST_F(ModoEmailTest, EnviaOPedidoEEncerraQuandoOEnvioTermina) {
    // The server starts before the request is written, because its port is known only then and
    // goes into the file.
    ServidorSmtp servidor(QStringLiteral("starttls"),
                          {QStringLiteral("--senha"), QString::fromLatin1(kSenha)});
    // 9 bytes of header plus 200000 of filler, enough for the encoded attachment to run over many
    // lines and many socket writes.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(200000, 'p');
    pasta.gravar(QStringLiteral("dav/orçamento 12.pdf"), pdf);
    pasta.gravar(QStringLiteral("dados/planilha.csv"), "a;b\r\n1;2\r\n");
    gravarPedido(servidor.porta());

    const ResultadoPrograma r = executar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
              QByteArray("OK: Email enviado com sucesso.\r\n"));
    EXPECT_FALSE(pasta.existe(QStringLiteral("dados/email.ini")));
    const QStringList janelas = r.linhas(QStringLiteral("WINDOW: "));
    // A fatal check, since the next line indexes the list. The "\\r" expected below is a backslash
    // and an r: the printed window line shows the label's line break in that escaped form.
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_TRUE(janelas[0].endsWith(
        QStringLiteral("lbl_aguarde=Aguarde enviando email ...\\rPara: cliente@example.com")))
        << janelas[0].toStdString();

    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    // Two messages for one request: the hidden recipient gets a separate envelope, and To and Cc
    // share the other. This keeps the Bcc address out of the envelope the visible recipients are
    // in.
    ASSERT_EQ(recebidas.size(), 2);
    EXPECT_EQ(recebidas[0].destinatarios, QStringList{QStringLiteral("arquivo@example.com")});
    EXPECT_EQ(recebidas[1].destinatarios, (QStringList{QStringLiteral("cliente@example.com"),
                                                       QStringLiteral("gerente@example.com")}));
    // Both copies must be complete, so each is checked for TLS, login, text and attachments.
    for (const MensagemRecebida& m : recebidas) {
        EXPECT_TRUE(m.tls);
        EXPECT_EQ(m.login, QStringLiteral("loja@example.com"));
        const MensagemLida lida = lerMensagem(m.bytes);
        EXPECT_EQ(lida.assunto, QStringLiteral("Orçamento de peças"));
        // The bars of emailMsg have become line breaks, CRLF as mail requires, and no break is
        // added at the end.
        EXPECT_EQ(lida.corpo,
                  QStringLiteral("Olá, José!\r\nSegue o orçamento.\r\nAtenção ao prazo."));
        EXPECT_TRUE(lida.confirmacao.isEmpty());
        ASSERT_EQ(lida.anexos.size(), 2);
        EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("orçamento 12.pdf"));
        EXPECT_EQ(lida.anexos[0].bytes, pdf);
        EXPECT_EQ(lida.anexos[1].nome, QStringLiteral("planilha.csv"));
        EXPECT_EQ(lida.anexos[1].tipo, QStringLiteral("text/csv"));
    }

    // The password shows nowhere: not on the terminal, not in any file left.
    EXPECT_FALSE(r.saidaErro.contains(QLatin1String(kSenha)));
    EXPECT_FALSE(r.saida.contains(QLatin1String(kSenha)));
    // The request file held the password and was checked above to be gone, so the whole folder can
    // be searched. The server's own output lies in another folder and is not part of this search.
    QDirIterator arquivos(pasta.caminho(), QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile arquivo(arquivos.next());
        arquivo.open(QIODevice::ReadOnly);
        EXPECT_FALSE(arquivo.readAll().contains(kSenha)) << arquivo.fileName().toStdString();
    }

    // Started again without a new request.
    const ResultadoPrograma segunda = executar();
    // The first run consumed the request, so this one must still end by itself, with code 1 and a
    // RET.TXT that replaces the earlier success.
    EXPECT_TRUE(segunda.terminou);
    EXPECT_EQ(segunda.codigoSaida, 1);
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
              QByteArray("ERRO: ARQUIVO INI NAO ENCONTRADO.\r\n"));
}

// The reason (the refused connection) follows the status on the one line;
// a long recipient keeps "Para: " and its domain on one line of the label.
TEST_F(ModoEmailTest, FalhaDoEnvioFicaNoRetornoEOProgramaTerminaComErro) {
    // Nothing listens on this port, so the connection is refused at once and the failure comes at
    // the login step.
    gravarPedidoSimples(portaFechada(), QStringLiteral("financeiro.matriz.sao.paulo@loja.com.br"));
    const ResultadoPrograma r = executar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 1);
    const QByteArray retorno = pasta.ler(QStringLiteral("RET.TXT"));
    EXPECT_TRUE(
        retorno.startsWith("ERRO: SMTP ERROR: Login:?\?\?-Other or Undefined Status: Other "
                           "undefined Status "))
        << retorno.toStdString();
    // The expected start is 78 bytes long and the line ending adds 2, so anything above 80 means
    // that at least one byte of reason follows the status.
    EXPECT_GT(retorno.size(), 80) << "the reason is missing";
    EXPECT_TRUE(retorno.endsWith("\r\n"));
    // One "\r" and one "\n" in all: with the ending already checked, the reason itself can hold no
    // line break.
    EXPECT_EQ(retorno.count('\r') + retorno.count('\n'), 2) << retorno.toStdString();
    EXPECT_FALSE(pasta.existe(QStringLiteral("dados/email.ini")));

    const QStringList janelas = r.linhas(QStringLiteral("WINDOW: "));
    ASSERT_EQ(janelas.size(), 1);
    // Cuts the line from the label onwards, so that the checks below see its text and not the
    // window's other fields.
    const QString aguarde = janelas[0].mid(janelas[0].indexOf(QStringLiteral("lbl_aguarde=")));
    EXPECT_TRUE(
        aguarde.startsWith(QStringLiteral("lbl_aguarde=Aguarde enviando email ...\\rPara: fin")))
        << aguarde.toStdString();
    EXPECT_TRUE(aguarde.endsWith(QStringLiteral("@loja.com.br"))) << aguarde.toStdString();
    // The ellipsis shows that the address really was shortened; the start and end alone would also
    // match the whole one.
    EXPECT_TRUE(aguarde.contains(QChar(0x2026))) << aguarde.toStdString();
}

// Servers scan a message before they answer its end: the reply is awaited
// SMTP_DATA_TIMEOUT seconds (600 by default), far more than the 8 s here.
TEST_F(ModoEmailTest, RespostaRetidaAoFimDaMensagemEAguardada) {
    // The server takes the message but holds back its answer to the end of the data for 8 seconds.
    ServidorSmtp servidor(QStringLiteral("plain"),
                          {QStringLiteral("--segurar"), QStringLiteral("fim-data=8")});
    gravarPedidoSimples(servidor.porta());
    QElapsedTimer relogio;
    relogio.start();
    const ResultadoPrograma r = executar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    // A run shorter than the delay would mean the program reported success without waiting for the
    // answer.
    EXPECT_GE(relogio.elapsed(), 8000);
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
              QByteArray("OK: Email enviado com sucesso.\r\n"));
    // Exactly one message: the long wait must not make the program send it again.
    EXPECT_EQ(servidor.mensagens().size(), 1);
}

// Shorter limits end the send when they run out, with the time-out named on
// the one line; a limit that is no number of seconds is refused at once.
TEST_F(ModoEmailTest, LimitesDeTempoEConfiguracaoInvalida) {
    // The part both time-out cases share. Each adds its own step in front and its limit in seconds
    // behind, as in "MailFrom:" and "1 s".
    const QString semResposta = QStringLiteral(
        "?\?\?-Other or Undefined Status: Other undefined Status tempo esgotado: o "
        "servidor não respondeu em ");
    const struct {
        const char* nome;
        QStringList segurar;
        const char* variavel;
        const char* valor;
        QString retorno;
        // Lies between the limit and the server's delay: with a 2 s limit and an 8 s delay the run
        // must end within 7 s. Finishing in time therefore proves that the limit ended the wait
        // and not the late reply.
        qint64 maximoMs;
    } casos[] = {
        {"fim da mensagem",
         {"fim-data=8"},
         "RELATORIOS_SMTP_DATA_TIMEOUT",
         "2",
         QStringLiteral("ERRO: MailData erro.") + semResposta + QStringLiteral("2 s"),
         7000},
        {"MAIL FROM",
         {"mail=6"},
         "RELATORIOS_SMTP_TIMEOUT",
         "1",
         QStringLiteral("ERRO: SMTP ERROR: MailFrom:") + semResposta + QStringLiteral("1 s"),
         5000},
        {"SMTP_TIMEOUT não numérico",
         {},
         "RELATORIOS_SMTP_TIMEOUT",
         "abc",
         QStringLiteral("ERRO: Configuração SMTP_TIMEOUT inválida: abc"),
         5000},
        {"SMTP_DATA_TIMEOUT zero",
         {},
         "RELATORIOS_SMTP_DATA_TIMEOUT",
         "0",
         QStringLiteral("ERRO: Configuração SMTP_DATA_TIMEOUT inválida: 0"),
         5000},
    };
    // A fresh server for each case, so a session abandoned half-way cannot disturb the next one.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList extras;
        for (const QString& etapa : caso.segurar) {
            extras << QStringLiteral("--segurar") << etapa;
        }
        ServidorSmtp servidor(QStringLiteral("plain"), extras);
        gravarPedidoSimples(servidor.porta());
        // The options are built here instead of through executar() because each case sets its own
        // variable. No CA file is needed in plain mode.
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("EMAIL")};
        opcoes.ambiente.insert(QLatin1String(caso.variavel), QLatin1String(caso.valor));
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoPrograma r = executarPrograma(opcoes);
        ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
        EXPECT_LT(relogio.elapsed(), caso.maximoMs);
        EXPECT_EQ(r.codigoSaida, 1);
        // Decoded first, since RET.TXT is in ANSI and these texts have accents. The whole line is
        // compared, so the refused setting must be quoted exactly.
        EXPECT_EQ(decodificarAnsi(pasta.ler(QStringLiteral("RET.TXT"))),
                  caso.retorno + QStringLiteral("\r\n"));
    }
}

// A server's reply of several lines, at whichever step, is one line of
// RET.TXT; so is the refusal of an address list where one address goes.
TEST_F(ModoEmailTest, RespostasDeVariasLinhasFicamNumaLinha) {
    // One row for each step at which the server can refuse, plus the address list. In the "quit"
    // row the line does not begin with "ERRO: ", yet the exit code expected is still 1.
    const struct {
        const char* etapa;  // "" for the address list
        const char* literal;
        const char* codigo;
    } casos[] = {
        {"saudacao", "ERRO: SMTP ERROR: Login:", "554 5.3.2"},
        {"mail", "ERRO: SMTP ERROR: MailFrom:", "550 5.7.1"},
        {"rcpt", "ERRO: SMTP ERROR: MailTo:", "550 5.1.1"},
        {"data", "ERRO: MailData erro.", "554 5.3.4"},
        {"fim-data", "ERRO: MailData erro.", "554 5.6.0"},
        {"quit", "SMTP ERROR: Logout:", "554 5.3.0"},
        {"", "ERRO: SMTP ERROR: MailTo:", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.etapa);
        const QString etapa = QLatin1String(caso.etapa);
        // For the address list the server gets no order to refuse: it rejects the joined text by
        // itself, as a malformed address.
        ServidorSmtp servidor(QStringLiteral("plain"),
                              etapa.isEmpty()
                                  ? QStringList()
                                  : QStringList{QStringLiteral("--recusar-em-linhas"), etapa});
        gravarPedidoSimples(servidor.porta(), etapa.isEmpty()
                                                  ? QStringLiteral("a@example.com|b@example.com")
                                                  : QStringLiteral("cliente@example.com"));
        const ResultadoPrograma r = executar();
        ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
        EXPECT_EQ(r.codigoSaida, 1);
        const QByteArray bytes = pasta.ler(QStringLiteral("RET.TXT"));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Counting both characters also catches a lone "\r" or "\n" carried over from the server's
        // reply.
        EXPECT_EQ(bytes.count('\r') + bytes.count('\n'), 2) << bytes.toStdString();
        // Drops the CRLF so that the checks on the end of the line meet the reply's last words.
        const QString linha = decodificarAnsi(bytes).chopped(2);
        EXPECT_TRUE(linha.startsWith(QLatin1String(caso.literal))) << linha.toStdString();
        if (caso.codigo != nullptr) {
            // "554 5.3.2" splits into reply code and enhanced status. At the "saudacao" step the
            // line must then end in "554-5.3.2 Recusa de saudacao: primeira linha 554-5.3.2
            // segunda linha 554 5.3.2 terceira linha": every line of the reply is kept with its
            // code, joined by blanks, and the hyphen marks those that have another after them.
            const QStringList codigo = QString::fromLatin1(caso.codigo).split(u' ');
            EXPECT_TRUE(linha.endsWith(
                QStringLiteral(" %1-%2 Recusa de %3: primeira linha %1-%2 segunda linha %1 %2 "
                               "terceira linha")
                    .arg(codigo[0], codigo[1], etapa)))
                << linha.toStdString();
        } else {
            EXPECT_TRUE(linha.endsWith(QStringLiteral(" 553 5.1.3 Error: malformed address")))
                << linha.toStdString();
        }
    }
}

}  // namespace
