// Mode SMS end to end: the real program in a scratch folder, unattended,
// against the modem simulator on a pseudo-terminal. The log memo is read
// from the "MEMO: " lines the window prints for each line it receives, and
// with the state command while a batch runs.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include "common/texto_ansi.h"
#include "simulador_modem.h"
#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

// Milliseconds the modem has for each answer in these tests: plenty for a
// simulator on a loaded machine, and a shorter one where the time-out is
// what a case waits for.
constexpr int kLimiteAtMs = 3000;
// The expected texts in FailuresBeforeTheBatch spell out "1500 ms", so a change here must be made
// there as well.
constexpr int kLimiteCurtoMs = 1500;

struct Mensagem {
    const char* telefone;
    const char* texto;
};

// Each test gets an empty scratch folder, but a test that loops over cases reuses it and must
// delete RETSMS.TXT itself, or it could read the result of the case before.
class ModoSmsTest : public ::testing::Test {
  protected:
    // dados/sms.ini for the modem on porta and the given message sections
    // (extra: further text, as written).
    void gravarRequisicao(const QString& porta, const QString& mensagens, int modelo = 3,
                          const char* velocidade = "9600") {
        // The speed and the sections are filled in by one call, which substitutes both in a single
        // pass, so a percent sign in a message is not taken for a placeholder.
        pasta_.gravarAnsi(QStringLiteral("dados/sms.ini"),
                          QStringLiteral("[PARAMETROS]\nporta=%1\nmodelo=%2\nvelocidade=%3\n%4")
                              .arg(porta)
                              .arg(modelo)
                              .arg(QLatin1String(velocidade), mensagens));
    }

    // Numbers the sections from 1 without gaps, as the program stops reading at the first missing
    // number. Tests that need a gap or an odd section write the text themselves.
    static QString secoes(std::initializer_list<Mensagem> mensagens) {
        QString texto;
        int n = 0;
        for (const Mensagem& mensagem : mensagens) {
            texto +=
                QStringLiteral("[SMS%1]\ntelefone=%2\nmensagem=%3\n")
                    .arg(++n)
                    .arg(QString::fromUtf8(mensagem.telefone), QString::fromUtf8(mensagem.texto));
        }
        return texto;
    }

    // The plain form waits for the program to end by itself. A script sends commands while it
    // runs, and a line to wait for is meant for runs whose window stays open.
    ResultadoPrograma rodar(int limiteAtMs = kLimiteAtMs, const QList<PassoRoteiro>& roteiro = {},
                            const QString& esperarLinha = QString()) {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        opcoes.argumentos = QStringList{QStringLiteral("SMS")};
        // The time-out reaches the program through its environment, taking the place of the
        // default of 10000 ms, which would make the cases with a mute modem slow.
        opcoes.ambiente.insert(QStringLiteral("RELATORIOS_SMS_AT_TIMEOUT_MS"),
                               QString::number(limiteAtMs));
        opcoes.roteiro = roteiro;
        opcoes.esperarLinha = esperarLinha;
        return executarPrograma(opcoes);
    }

    // The lines of RETSMS.TXT, each checked to end in CR LF.
    QStringList retorno() const {
        const QByteArray bytes = pasta_.ler(QStringLiteral("RETSMS.TXT"));
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        // Text that ends in CR LF splits into one empty element too many, which is dropped:
        // "MSG1=OK\r\n" gives "MSG1=OK" and "", leaving one line. An empty file gives an empty
        // list.
        QStringList linhas = decodificarAnsi(bytes).split(QStringLiteral("\r\n"));
        linhas.removeLast();
        return linhas;
    }

    PastaTemporaria pasta_;
};

// The four lines a run logs up to the line check. A run that fails while opening the port shows
// only the first three, and one with bad parameters only the first.
QStringList inicioDoLog(int lidas) {
    return {QStringLiteral("Lendo informações de SMS."),
            QStringLiteral("Total de mensagens lidas: %1").arg(lidas),
            QStringLiteral("Ativando porta de comunicação..."),
            QStringLiteral("Verificando estado da linha...")};
}

TEST_F(ModoSmsTest, TwoMessagesSentAndRecorded) {
    // The simulator has to exist before the request is written, because the request carries the
    // name of its port.
    SimuladorModem modem;
    gravarRequisicao(modem.porta(), secoes({{"11987654321", "Sua compra foi aprovada"},
                                            {"+5511912345678", "Promoção: pão de queijo @ R$ 5"}}));
    const ResultadoPrograma r = rodar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0);
    EXPECT_EQ(r.linhas(QStringLiteral("WINDOW: ")), QStringList{QStringLiteral("frmSMS 415x350")});
    const QStringList memo =
        inicioDoLog(2) +
        QStringList{QStringLiteral("Modem EM LINHA."),     QStringLiteral("Enviando mensagens..."),
                    QStringLiteral("Mensagem 1"),          QStringLiteral("MSG1=OK"),
                    QStringLiteral("Mensagem 2"),          QStringLiteral("MSG2=OK"),
                    QStringLiteral("Processo finalizado.")};
    // The whole memo is compared, so an extra, missing or reordered line fails the test.
    EXPECT_EQ(r.linhas(QStringLiteral("MEMO: ")), memo);
    EXPECT_EQ(retorno(), (QStringList{QStringLiteral("MSG1=OK"), QStringLiteral("MSG2=OK")}));
    // Accents outside the GSM alphabet go, those in it stay.
    EXPECT_EQ(modem.mensagens(),
              (QStringList{QStringLiteral("11987654321\tSua compra foi aprovada"),
                           QString::fromUtf8("+5511912345678\tPromocao: pao de queijo @ R$ 5")}));
    // The first five commands are the opening line check. The sixth, a new AT, begins the check
    // that is repeated before a message is sent.
    EXPECT_EQ(modem.comandos().mid(0, 6),
              (QStringList{QStringLiteral("AT"), QStringLiteral("ATE0"),
                           QStringLiteral("AT+CMGF=1"), QStringLiteral("AT+CSCS=\"GSM\""),
                           QStringLiteral("AT+CREG?"), QStringLiteral("AT")}));
}

// Each model gets its own set-up; a modem with echo on or roaming works too.
TEST_F(ModoSmsTest, EveryModelSetsTheModemUp) {
    struct Caso {
        int modelo;
        QStringList opcoes;
        QStringList preparo;
    };
    // Model 1 adds AT+CSMP and model 2 adds AT+CNMI, both right after ATE0; model 3 needs neither.
    // Each case also gives the simulator a different habit: echo, roaming or slow answers.
    const Caso casos[] = {
        {1,
         {QStringLiteral("--echo")},
         {QStringLiteral("ATE0"), QStringLiteral("AT+CSMP=17,167,0,0"), QStringLiteral("AT+CMGF=1"),
          QStringLiteral("AT+CSCS=\"GSM\"")}},
        {2,
         {QStringLiteral("--roaming")},
         {QStringLiteral("ATE0"), QStringLiteral("AT+CNMI=0,0,0,0,0"), QStringLiteral("AT+CMGF=1"),
          QStringLiteral("AT+CSCS=\"GSM\"")}},
        {3,
         {QStringLiteral("--slow"), QStringLiteral("50")},
         {QStringLiteral("ATE0"), QStringLiteral("AT+CMGF=1"), QStringLiteral("AT+CSCS=\"GSM\"")}},
    };
    for (const Caso& caso : casos) {
        SimuladorModem modem(caso.opcoes);
        // Removes the result of the previous model, so that the line read below comes from this
        // run.
        QFile::remove(pasta_.caminho(QStringLiteral("RETSMS.TXT")));
        gravarRequisicao(modem.porta(), secoes({{"123", "oi"}}), caso.modelo);
        const ResultadoPrograma r = rodar();
        EXPECT_EQ(r.codigoSaida, 0) << caso.modelo;
        EXPECT_EQ(retorno(), QStringList{QStringLiteral("MSG1=OK")}) << caso.modelo;
        // Skips the opening AT and takes as many commands as the model's set-up has: four for
        // models 1 and 2, three for model 3.
        EXPECT_EQ(modem.comandos().mid(1, caso.preparo.size()), caso.preparo) << caso.modelo;
        EXPECT_EQ(modem.mensagens(), QStringList{QStringLiteral("123\toi")}) << caso.modelo;
    }
}

// One batch run with all its visible effects. The memo is checked by selected lines rather than as
// a whole, so a case states only what matters to it.
struct CasoLote {
    const char* nome;
    QStringList opcoesModem;
    QString mensagens;          // the message sections
    QStringList retorno;        // RETSMS.TXT
    QStringList enviadas;       // what the modem accepted
    QStringList memoContem;     // lines the memo shows, in order (others may stand between)
    QStringList memoSemLinhas;  // lines the memo must not show
    // 1 as soon as one message fails or the list is empty, even when other messages were sent.
    int codigoSaida;
};

// The batch's own cases: each message gets its line and the batch goes on.
TEST_F(ModoSmsTest, BatchCases) {
    // One text on each side of the limit: 160 characters still go out, 161 are refused.
    const QString texto160(160, u'a');
    const QString texto161(161, u'b');
    // Messages without a number or text are rejected before their "Mensagem n" line, while a text
    // that is too long is rejected after it. Either way the message gets its line in RETSMS.TXT
    // and the next one is tried. A simulator option may name the phone number it applies to, so
    // one batch can mix refused and accepted messages.
    const CasoLote casos[] = {
        {"SMS4 after a gap is not read",
         {},
         QStringLiteral("[SMS1]\ntelefone=1\nmensagem=um\n[SMS2]\ntelefone=2\nmensagem=dois\n"
                        "[SMS4]\ntelefone=4\nmensagem=quatro\n"),
         {QStringLiteral("MSG1=OK"), QStringLiteral("MSG2=OK")},
         {QStringLiteral("1\tum"), QStringLiteral("2\tdois")},
         {QStringLiteral("Total de mensagens lidas: 2")},
         {QStringLiteral("Mensagem 3"), QStringLiteral("Mensagem 4")},
         0},
        {"blank number and blanks-only text",
         {},
         QStringLiteral(
             "[SMS1]\ntelefone=1\nmensagem=um\n[SMS2]\ntelefone=\nmensagem=dois\n"
             "[SMS3]\ntelefone=3\nmensagem=\"   \"\n[SMS4]\ntelefone=4\nmensagem=quatro\n"),
         {QStringLiteral("MSG1=OK"),
          QStringLiteral("MSG2=Erro: Mensagem ou telefone nao informados."),
          QStringLiteral("MSG3=Erro: Mensagem ou telefone nao informados."),
          QStringLiteral("MSG4=OK")},
         {QStringLiteral("1\tum"), QStringLiteral("4\tquatro")},
         {QStringLiteral("MSG2=Erro: Mensagem ou telefone nao informados."),
          QStringLiteral("Mensagem 4")},
         {QStringLiteral("Mensagem 2"), QStringLiteral("Mensagem 3")},
         1},
        {"160 characters go, 161 are refused saying so",
         {},
         QStringLiteral("[SMS1]\ntelefone=1\nmensagem=%1\n[SMS2]\ntelefone=2\nmensagem=%2\n")
             .arg(texto160, texto161),
         {QStringLiteral("MSG1=OK"),
          QStringLiteral("MSG2=Erro: Mensagem com mais de 160 caracteres")},
         {QStringLiteral("1\t") + texto160},
         {QStringLiteral("Mensagem 2"),
          QStringLiteral("MSG2=Erro: Mensagem com mais de 160 caracteres")},
         {},
         1},
        {"a CMS answer is cut, one without CMS copied whole",
         {QStringLiteral("--refuse"), QStringLiteral("5511900000000"), QStringLiteral("--error"),
          QStringLiteral("5511900000001")},
         QStringLiteral("[SMS1]\ntelefone=5511900000000\nmensagem=a\n"
                        "[SMS2]\ntelefone=5511900000001\nmensagem=b\n"
                        "[SMS3]\ntelefone=5511900000002\nmensagem=c\n"),
         {QStringLiteral("MSG1=Erro: CMS ERROR: 500"), QStringLiteral("MSG2=Erro: ERROR"),
          QStringLiteral("MSG3=OK")},
         {QStringLiteral("5511900000002\tc")},
         {QStringLiteral("MSG1=Erro: CMS ERROR: 500"), QStringLiteral("MSG2=Erro: ERROR")},
         {},
         1},
        {"no SMS1: empty list after the port and line steps",
         {},
         QStringLiteral("[SMS2]\ntelefone=2\nmensagem=dois\n"),
         {QStringLiteral("Erro: Lista de mensagens vazia.")},
         {},
         inicioDoLog(0) + QStringList{QStringLiteral("Modem EM LINHA."),
                                      QStringLiteral("Enviando mensagens..."),
                                      QStringLiteral("Erro: Lista de mensagens vazia.")},
         {QStringLiteral("Processo finalizado.")},
         1},
        {"not registered: every message fails on the repeated line check",
         {QStringLiteral("--unregistered")},
         QStringLiteral("[SMS1]\ntelefone=1\nmensagem=um\n[SMS2]\ntelefone=2\nmensagem=dois\n"),
         {QStringLiteral("MSG1=Erro: +CREG: 0,2 OK"), QStringLiteral("MSG2=Erro: +CREG: 0,2 OK")},
         {},
         {QStringLiteral("Verificando estado da linha..."),
          QStringLiteral("Enviando mensagens...")},
         {QStringLiteral("Modem EM LINHA.")},
         1},
    };
    for (const CasoLote& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(pasta_.caminho(QStringLiteral("RETSMS.TXT")));
        // A new simulator for each case, so the list of accepted messages starts empty.
        SimuladorModem modem(caso.opcoesModem);
        gravarRequisicao(modem.porta(), caso.mensagens);
        const ResultadoPrograma r = rodar();
        ASSERT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, caso.codigoSaida);
        EXPECT_EQ(retorno(), caso.retorno);
        EXPECT_EQ(modem.mensagens(), caso.enviadas);
        const QStringList memo = r.linhas(QStringLiteral("MEMO: "));
        // Each search starts just after the line found before, which enforces the order while
        // allowing other lines between. When a line is missing, indexOf gives -1 and the next
        // search starts again at 0, so the remaining lines are still looked for.
        qsizetype desde = 0;
        for (const QString& linha : caso.memoContem) {
            const qsizetype achada = memo.indexOf(linha, desde);
            EXPECT_GE(achada, 0) << linha.toStdString() << " in " << memo.join(u'|').toStdString();
            desde = achada + 1;
        }
        // These lines may not appear anywhere in the memo, whatever their position.
        for (const QString& linha : caso.memoSemLinhas) {
            EXPECT_FALSE(memo.contains(linha)) << linha.toStdString();
        }
    }
}

// Numbers as clerks type them: punctuation goes before the width of 15
// applies; a number still too long, or holding anything else, is refused
// for its message, never cut and sent to someone else, and the modem is
// not asked.
TEST_F(ModoSmsTest, NumbersLoseTheirPunctuationAndWrongOnesAreRefused) {
    // The first four numbers are accepted and the other seven refused. A plus sign counts towards
    // the 15 characters and is valid only in front of digits: "55+11999990001" and a lone "+" both
    // fail. Letters, quotes and "#" are not punctuation to be dropped, so they refuse the number.
    const struct {
        const char* telefone;
        const char* enviado;  // nullptr: refused
    } casos[] = {
        {"+55 (11) 9999-0001", "+551199990001"},
        {"(11) 98765.4321", "11987654321"},
        {"+55 11 98765-4321", "+5511987654321"},
        {"+55119876543210", "+55119876543210"},  // 15 characters
        {"+55 (11) 98765-432109", nullptr},      // 16 once cleaned: not cut
        {"551198765432109999", nullptr},
        {"11 9999-0001 ramal 2", nullptr},
        {"11\"9999", nullptr},
        {"55+11999990001", nullptr},
        {"+", nullptr},
        {"#11999990001", nullptr},
    };
    // All the numbers go into a single batch, and the expected results grow beside it, so each new
    // case needs only its line in the table.
    QString secoesTexto;
    QStringList retornoEsperado;
    QStringList enviadas;
    int n = 0;
    for (const auto& caso : casos) {
        ++n;
        // The first placeholder occurs twice and both are replaced together: case 3 gives section
        // SMS3 with the text "m3". The text later shows which message reached the modem.
        secoesTexto += QStringLiteral("[SMS%1]\ntelefone=%2\nmensagem=m%1\n")
                           .arg(n)
                           .arg(QString::fromUtf8(caso.telefone));
        if (caso.enviado != nullptr) {
            retornoEsperado.append(QStringLiteral("MSG%1=OK").arg(n));
            enviadas.append(QStringLiteral("%1\tm%2").arg(QLatin1String(caso.enviado)).arg(n));
        } else {
            // A refused number still takes its place in the result file, so line n always belongs
            // to message n.
            retornoEsperado.append(
                QStringLiteral("MSG%1=Erro: número de telefone inválido").arg(n));
        }
    }
    SimuladorModem modem;
    gravarRequisicao(modem.porta(), secoesTexto);
    const ResultadoPrograma r = rodar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(retorno(), retornoEsperado);
    EXPECT_EQ(modem.mensagens(), enviadas);
    // The send command must appear once for each accepted number, four times here; a refused
    // number never reaches the modem.
    EXPECT_EQ(modem.comandos().filter(QStringLiteral("AT+CMGS=")).size(), enviadas.size());
    // A refused message gets no "Mensagem n" step in the memo.
    EXPECT_FALSE(r.linhas(QStringLiteral("MEMO: ")).contains(QStringLiteral("Mensagem 5")));
}

// A run that ends before the first message. Memo and result file are listed separately because
// they differ: with bad parameters the memo shows only the reading step, while the file holds the
// error.
struct CasoFalha {
    const char* nome;
    QStringList opcoesModem;  // empty: no modem
    QString porta;            // used when there is no modem
    int modelo;
    const char* velocidade;
    QStringList memo;     // the whole memo
    QStringList retorno;  // RETSMS.TXT; an entry ending in "*" is a prefix
};

// Cases that end the batch before any message: parameters, port, line.
TEST_F(ModoSmsTest, FailuresBeforeTheBatch) {
    const QString semRede = QStringLiteral("Erro de rede. Modem não esta em linha");
    // The three modem errors tell apart silence, an answer that never completes and one that grows
    // beyond 1024 bytes.
    const QString mudo = QStringLiteral("ERRO: O modem não respondeu ao comando AT em 1500 ms");
    const QString ruido =
        QStringLiteral("ERRO: O modem não concluiu a resposta ao comando AT em 1500 ms");
    const QString enchente = QStringLiteral(
        "ERRO: O modem enviou uma resposta longa demais ao comando AT (mais de 1024 bytes)");
    const QString parametros = QStringLiteral("ERRO: Parametros de comunicação não definidos.");
    const QString lendo = QStringLiteral("Lendo informações de SMS.");
    const QStringList ateLinha = inicioDoLog(1);
    // Without the line check step: what a run logs when the port cannot be opened or the model is
    // unknown.
    const QStringList ateAtivar = ateLinha.mid(0, 3);
    // Ordered by how far the run gets: parameters, then model and port, then the line check. The
    // parameter cases start a simulator with --echo only to obtain a real port name, since empty
    // options mean no modem. In the line failures the network error has the prefix "ERRO: " in the
    // file but not in the memo.
    const CasoFalha casos[] = {
        {"velocidade not a number",
         {QStringLiteral("--echo")},
         {},
         3,
         "rapida",
         {lendo},
         {parametros}},
        {"modelo 0", {QStringLiteral("--echo")}, {}, 0, "9600", {lendo}, {parametros}},
        {"blank porta", {}, QStringLiteral(" "), 3, "9600", {lendo}, {parametros}},
        {"unknown model",
         {QStringLiteral("--echo")},
         {},
         7,
         "9600",
         ateAtivar + QStringList{QStringLiteral("ERRO: Modelo de modem desconhecido: 7")},
         {QStringLiteral("ERRO: Modelo de modem desconhecido: 7")}},
        {"port that does not exist",
         {},
         QStringLiteral("/dev/nao-existe/ttyUSB9"),
         3,
         "9600",
         ateAtivar + QStringList{QStringLiteral(
                         "ERRO: Não foi possível abrir a porta /dev/nao-existe/ttyUSB9: *")},
         {QStringLiteral("ERRO: Não foi possível abrir a porta /dev/nao-existe/ttyUSB9: *")}},
        {"port that is not a serial device",
         {},
         QStringLiteral("/dev/null"),
         3,
         "9600",
         ateAtivar + QStringList{QStringLiteral("ERRO: Não foi possível * a porta /dev/null: *")},
         {QStringLiteral("ERRO: Não foi possível * a porta /dev/null: *")}},
        {"modem that never answers",
         {QStringLiteral("--silent")},
         {},
         3,
         "9600",
         ateLinha + QStringList{semRede, mudo},
         {QStringLiteral("ERRO: ") + semRede, mudo}},
        {"modem that answers noise",
         {QStringLiteral("--garbage")},
         {},
         3,
         "9600",
         ateLinha + QStringList{semRede, ruido},
         {QStringLiteral("ERRO: ") + semRede, ruido}},
        {"modem that floods the line",
         {QStringLiteral("--flood")},
         {},
         3,
         "9600",
         ateLinha + QStringList{semRede, enchente},
         {QStringLiteral("ERRO: ") + semRede, enchente}},
    };
    for (const CasoFalha& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(pasta_.caminho(QStringLiteral("RETSMS.TXT")));
        // Declared outside the condition so that the simulator lives until the end of the case,
        // where its commands are still read. It stays null for cases that name their own port.
        std::unique_ptr<SimuladorModem> modem;
        QString porta = caso.porta;
        if (!caso.opcoesModem.isEmpty()) {
            modem = std::make_unique<SimuladorModem>(caso.opcoesModem);
            porta = modem->porta();
        }
        gravarRequisicao(porta, secoes({{"1", "um"}}), caso.modelo, caso.velocidade);
        const ResultadoPrograma r = rodar(kLimiteCurtoMs);
        ASSERT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        // A lambda without a result, as ASSERT needs. A wrong size ends only this comparison, so
        // the result file is still compared when the memo differs.
        const auto conferir = [](const QStringList& obtidas, const QStringList& esperadas) {
            ASSERT_EQ(obtidas.size(), esperadas.size()) << obtidas.join(u'|').toStdString();
            for (qsizetype i = 0; i < esperadas.size(); ++i) {
                // A star matches any run of characters without a slash, in the middle of an entry
                // as well as at its end: "ERRO: Não foi possível * a porta /dev/null: *" accepts
                // either verb and any reason. The conversion escapes the parentheses in the
                // expected texts, and the anchoring makes the pattern cover the whole line.
                const QRegularExpression padrao(QRegularExpression::anchoredPattern(
                    QRegularExpression::wildcardToRegularExpression(
                        esperadas[i], QRegularExpression::UnanchoredWildcardConversion)));
                EXPECT_TRUE(padrao.match(obtidas[i]).hasMatch()) << obtidas[i].toStdString();
            }
        };
        conferir(r.linhas(QStringLiteral("MEMO: ")), caso.memo);
        conferir(retorno(), caso.retorno);
        if (modem) {
            // Only the line check speaks to the modem.
            EXPECT_EQ(modem->comandos().isEmpty(),
                      !caso.memo.contains(QStringLiteral("Verificando estado da linha...")));
        }
    }
}

TEST_F(ModoSmsTest, MissingRequestIsAParameterError) {
    // No request is written beforehand. The missing file gives the same error as undefined
    // parameters, and the result file is still created.
    const ResultadoPrograma r = rodar();
    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(retorno(),
              QStringList{QStringLiteral("ERRO: Parametros de comunicação não definidos.")});
}

// A time-out setting that is no number of milliseconds stops the run
// before the worker starts, with a message box.
TEST_F(ModoSmsTest, BadTimeOutSettingSaysSo) {
    // The port need not exist, because the run stops at the setting before opening it.
    gravarRequisicao(QStringLiteral("/dev/ttyUSB0"), secoes({{"1", "um"}}));
    for (const char* valor : {"abc", "0", "-1"}) {
        // The options are built by hand because rodar takes the limit as a number and could not
        // pass "abc".
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        opcoes.argumentos = QStringList{QStringLiteral("SMS")};
        opcoes.ambiente.insert(QStringLiteral("RELATORIOS_SMS_AT_TIMEOUT_MS"),
                               QLatin1String(valor));
        const ResultadoPrograma r = executarPrograma(opcoes);
        ASSERT_TRUE(r.terminou) << valor;
        EXPECT_EQ(r.codigoSaida, 1) << valor;
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
                  QStringList{QStringLiteral("Configuração SMS_AT_TIMEOUT_MS inválida: ") +
                              QLatin1String(valor)});
        // Unlike a parameter error, this one leaves no result file; the message box is the only
        // report.
        EXPECT_FALSE(pasta_.existe(QStringLiteral("RETSMS.TXT"))) << valor;
    }
}

// The line goes dead after the first message: the message already sent
// keeps its line, the others fail without waiting beyond the time-outs.
TEST_F(ModoSmsTest, ModemUnpluggedMidBatch) {
    // The simulator drops the line once the first message is through.
    SimuladorModem modem({QStringLiteral("--unplug-after"), QStringLiteral("1")});
    gravarRequisicao(modem.porta(), secoes({{"1", "um"}, {"2", "dois"}, {"3", "tres"}}));
    const ResultadoPrograma r = rodar();
    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 1);
    const QStringList linhas = retorno();
    // Stops the test before the lines are indexed if one of them is missing.
    ASSERT_EQ(linhas.size(), 3) << linhas.join(u'|').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("MSG1=OK"));
    // Only the start is checked; the reason that follows is left open.
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("MSG2=Erro: ")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("MSG3=Erro: ")));
    // Even with a dead line the batch runs to its regular end instead of stopping at the first
    // failure.
    EXPECT_EQ(r.linhas(QStringLiteral("MEMO: ")).last(), QStringLiteral("Processo finalizado."));
}

// The memo read with the state command while the third message waits for
// a slow modem; then the close button: the program ends once that message
// has its result line, and the fourth is never sent.
TEST_F(ModoSmsTest, CloseDuringTheBatchWaitsForTheCurrentResultLine) {
    // The first two messages go quickly, then each answer takes 700 ms, which leaves time to read
    // the state and press the button while the third is still on its way.
    SimuladorModem modem({QStringLiteral("--slow"), QStringLiteral("700"),
                          QStringLiteral("--slow-after"), QStringLiteral("2")});
    gravarRequisicao(modem.porta(),
                     secoes({{"1", "um"}, {"2", "dois"}, {"3", "tres"}, {"4", "quatro"}}));
    // Each step pairs a line to wait for with the command to send then. Waiting for the STATE line
    // before the click makes sure the memo is read first. The limit of 10000 ms keeps the slow
    // answers well clear of the time-out.
    const ResultadoPrograma r =
        rodar(10000, {{QStringLiteral("MEMO: Mensagem 3"), QStringLiteral("state mmoLogSms")},
                      {QStringLiteral("STATE: mmoLogSms"), QStringLiteral("click btnClose")}});
    ASSERT_TRUE(r.terminou);
    // Closing early is no failure: the messages handled so far all went out, and the unsent fourth
    // does not count.
    EXPECT_EQ(r.codigoSaida, 0);
    const QStringList memo =
        inicioDoLog(4) +
        QStringList{QStringLiteral("Modem EM LINHA."), QStringLiteral("Enviando mensagens..."),
                    QStringLiteral("Mensagem 1"),      QStringLiteral("MSG1=OK"),
                    QStringLiteral("Mensagem 2"),      QStringLiteral("MSG2=OK"),
                    QStringLiteral("Mensagem 3")};
    // The tab after the name ties the prefix to this one control.
    const QStringList estado = r.linhas(QStringLiteral("STATE: mmoLogSms\t"));
    ASSERT_EQ(estado.size(), 1) << r.saidaErro.toStdString();
    // The state line shows the memo's line breaks as a backslash and an "n", which is why the join
    // uses an escaped backslash. The text ends at "Mensagem 3", with no result for it yet.
    EXPECT_TRUE(estado[0].contains(QStringLiteral("text=") + memo.join(QStringLiteral("\\n"))))
        << estado[0].toStdString();
    // The third line proves that the close waited for its result; there is none for the fourth.
    EXPECT_EQ(retorno(), (QStringList{QStringLiteral("MSG1=OK"), QStringLiteral("MSG2=OK"),
                                      QStringLiteral("MSG3=OK")}));
    EXPECT_EQ(modem.mensagens().size(), 3);
}

// A result file of an earlier run beside the executable: nothing is done.
TEST_F(ModoSmsTest, ResultFileBesideTheExecutableEndsAtOnce) {
    SimuladorModem modem;
    gravarRequisicao(modem.porta(), secoes({{"1", "um"}}));
    // A copy of the program in the scratch folder, as installed.
    const QString programa = pasta_.caminho(QStringLiteral("relatorios"));
    // The check concerns the folder of the executable, so the program itself has to stand next to
    // the result file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(RELATORIOS_BIN), programa));
    // The owner needs the right to execute the copy for it to be started.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    pasta_.gravar(QStringLiteral("RETSMS.TXT"), "MSG1=OK\r\n");
    // The process is started directly because rodar has no way to name another executable.
    QProcess processo;
    processo.setWorkingDirectory(pasta_.caminho());
    // Starts from the inherited environment, so that the program keeps what it needs to load its
    // libraries, and adds the settings for running without a user or a display.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("RELATORIOS_UNATTENDED"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, {QStringLiteral("SMS")});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 0);
    // The earlier result has to survive byte for byte, so that whoever reads it next still finds
    // it.
    EXPECT_EQ(pasta_.ler(QStringLiteral("RETSMS.TXT")), QByteArray("MSG1=OK\r\n"));
    // The request is valid and a modem is ready, so the silence on the line comes from the result
    // file alone.
    EXPECT_TRUE(modem.comandos().isEmpty());
    EXPECT_FALSE(processo.readAllStandardError().contains("MEMO: "));
}

// A result line that cannot be written is no case of the batch: the reason
// shows in the memo and the window stays open.
TEST_F(ModoSmsTest, ResultFileThatCannotBeWrittenKeepsTheWindowOpen) {
    SimuladorModem modem;
    gravarRequisicao(modem.porta(), secoes({{"1", "um"}}));
    // A folder with the name of the result file makes it impossible to open that file for writing.
    pasta_.criarPasta(QStringLiteral("RETSMS.TXT"));
    // The program does not end by itself here, so the run waits for the error line in the memo and
    // is then ended by the test.
    const ResultadoPrograma r = rodar(kLimiteAtMs, {}, QStringLiteral("MEMO: ERRO: "));
    EXPECT_TRUE(r.encerradoPeloTeste);
    const QStringList memo = r.linhas(QStringLiteral("MEMO: "));
    // Guards the call of last() below, which needs at least one line.
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_TRUE(memo.last().contains(QStringLiteral("RETSMS.TXT"))) << memo.last().toStdString();
    // The message had already been sent and logged as OK; the failure to record it comes
    // afterwards, as the last line of the memo.
    EXPECT_TRUE(memo.contains(QStringLiteral("MSG1=OK")));
}

}  // namespace
