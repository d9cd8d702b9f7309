// Mode CNPJ end to end: the real program in a scratch folder, unattended,
// driven by commands as a person would use the window, against the mock
// services of servico_cnpj.py on 127.0.0.1.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

#include "common/texto_ansi.h"
#include "servico_cnpj_teste.h"
#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

const QString kCnpj = QStringLiteral("12345678000195");
// The same digits as the window shows them and as the mock logs them. The bare form goes in as
// argument or typed text, and this one is what comes back.
const QString kCnpjMascara = QStringLiteral("12.345.678/0001-95");
// The window has done what a click asked for (the network included).
const QString kPronta = QStringLiteral("READY: F_CNPJPESQ");
// One text covers the different causes of a failed query, so the tests tell the causes apart by
// setup and not by message.
const QString kErroConsulta =
    QString::fromUtf8("Erro na consulta. Novo captcha gerado. Tente novamente.");
const QString kCaptchaIncorreto = QString::fromUtf8("Captcha não informado corretamente ou vazio.");
const QString kCnpjInvalido = QString::fromUtf8("CNPJ inválido.");

// CNPJ.TXT of empresaExemplo(), as the caller reads it.
QString arquivoEsperado() {
    // Each label is padded to 14 columns before " = ", and lines end in CR LF. The text is Unicode
    // here; a test that compares bytes must pass it through codificarAnsi() first. Tests for other
    // companies edit this text rather than write a second copy.
    return QString::fromUtf8(
        "EMPRESA TIPO   = MATRIZ\r\n"
        "RAZAO SOCIAL   = PADARIA SÃO JOSÉ LTDA\r\n"
        "PORTE          = ME\r\n"
        "DATA ABERTURA  = 03/02/2001\r\n"
        "FANTASIA       = PAO QUENTE\r\n"
        "ENDERECO       = RUA DAS ACÁCIAS\r\n"
        "NUMERO         = 120\r\n"
        "COMPLEMENTO    = SALA 2\r\n"
        "BAIRRO         = CENTRO\r\n"
        "CIDADE         = RIBEIRÃO PRETO\r\n"
        "UF             = SP\r\n"
        "CEP            = 14.010-000\r\n"
        "SITUACAO       = ATIVA\r\n"
        "CNAE PRINCIPAL = 10.91-1-02 - Padaria e confeitaria\r\n"
        "END.ELETRONICO = contato@paoquente.com.br\r\n"
        "TELEFONE       = (16) 3610-0000\r\n"
        "CNAE SEC 1     = 47.21-1-02 - Padaria e confeitaria com revenda\r\n"
        "CNAE SEC 2     = 56.11-2-03 - Lanchonetes\r\n");
}

// One activity as the services send it. The program joins the two parts as "code - text", so
// atividade("A", "um") is expected back as "A - um".
QJsonObject atividade(const char* codigo, const char* texto) {
    return QJsonObject{{QStringLiteral("code"), QString::fromUtf8(codigo)},
                       {QStringLiteral("text"), QString::fromUtf8(texto)}};
}

// Each test gets its own mock service and scratch folder, since googletest builds a new fixture
// object per test. Several runs inside one test share both, so captcha numbers, log lines and
// files carry over from one run to the next.
class CnpjTest : public ::testing::Test {
  protected:
    // Makes kCnpj the one company known by default. A test that needs other answers calls
    // definirDados() again, which replaces the whole set, so it must list kCnpj again if it still
    // wants it.
    void SetUp() override { servico_.definirDados({{kCnpj, empresaExemplo()}}); }

    // Starts from the system environment and overrides what the tests depend on. The address holds
    // the port read when servico_ was built, so it differs from test to test.
    QProcessEnvironment ambiente() const {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
        ambiente.insert(QStringLiteral("RELATORIOS_CNPJ_SERVICE_URL"), servico_.endereco());
        return ambiente;
    }

    // A click that goes to the network (or is refused): the window says
    // when it is done.
    static bool esperaPronta(const QString& comando) {
        // The last case is a captcha typed with Enter: the command ends in a backslash and the
        // letter n, two characters, not a line break. A new command that makes the window print
        // READY again has to be added here, or the step after it will not wait.
        return comando == QLatin1String("click ButBuscar") ||
               comando == QLatin1String("click LabAtualizarCaptcha") ||
               (comando.startsWith(QLatin1String("type EditCaptcha ")) &&
                comando.endsWith(QLatin1String("\\n")));
    }

    // The commands, in order, once the window is up with its first captcha;
    // a command after a click waits until the window is done with it.
    static QList<PassoRoteiro> roteiro(const QStringList& comandos) {
        // For "type EditCaptcha ABC123", "click ButBuscar", "close" the waits are READY, none,
        // READY: the first step waits for the window, the second follows plain typing, and the
        // third follows a search.
        QList<PassoRoteiro> passos;
        for (qsizetype i = 0; i < comandos.size(); ++i) {
            // An empty wait text sends the command without waiting for a line. A search given as
            // the last command has no step after it, so nothing in the script waits for its end.
            passos.append(
                {i == 0 || esperaPronta(comandos[i - 1]) ? kPronta : QString(), comandos[i]});
        }
        return passos;
    }

    // Runs mode CNPJ with those commands.
    ResultadoPrograma rodar(const QStringList& comandos, const QStringList& argumentos = {},
                            const QProcessEnvironment& env = {}, int limiteMs = 30000) {
        // An env without entries means the default one. A test that passes its own should start
        // from ambiente(), or the run loses the service address and the locale.
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        // The mode comes first, so the first entry of argumentos is the program's second argument,
        // the CNPJ.
        opcoes.argumentos = QStringList{QStringLiteral("CNPJ")} + argumentos;
        opcoes.ambiente = env.isEmpty() ? ambiente() : env;
        opcoes.limiteMs = limiteMs;
        opcoes.roteiro = roteiro(comandos);
        return executarPrograma(opcoes);
    }

    // Decodes the file for comparisons as text. Tests that care about the exact bytes read it
    // through pasta_ instead.
    QString arquivo() const { return decodificarAnsi(pasta_.ler(QStringLiteral("CNPJ.TXT"))); }

    // The value of key in the STATE line of name (the last such line).
    static QString estado(const ResultadoPrograma& r, const QString& nome, const QString& chave) {
        // Stays null when no line or no key matches, and a null QString compares equal to an empty
        // one.
        QString valor;
        // The tab closing the prefix keeps a name from matching a longer one that starts the same
        // way. The loop runs on after a match, so of two STATE lines for one control the later
        // wins; tests that need both call linhas() themselves.
        for (const QString& linha : r.linhas(QStringLiteral("STATE: ") + nome + u'\t')) {
            for (const QString& par : linha.split(u'\t')) {
                if (par.startsWith(chave + u'=')) {
                    // Skips the key and its equals sign: for "focus=1" and the key "focus", mid(6)
                    // gives "1".
                    valor = par.mid(chave.size() + 1);
                }
            }
        }
        return valor;
    }

    // The log covers all runs of the test, so a test with several runs notes the size beforehand
    // and looks at what comes after it. Not const, because reading the log takes new output from
    // the mock process.
    QStringList consultas() {
        return servico_.registro().filter(QRegularExpression(QStringLiteral("^CONSULTA ")));
    }

    ServicoCnpj servico_;
    PastaTemporaria pasta_;
};

// The whole path in one run: argument to mask, captcha to query, answer to the boxes, and file on
// disk. The commands ask for the captcha box twice, before and after typing, to see both its first
// state and its upper-casing.
TEST_F(CnpjTest, SuccessfulQueryShowsTheDataAndWritesTheFile) {
    const ResultadoPrograma r =
        rodar({QStringLiteral("state EditCNPJ"), QStringLiteral("state EditCaptcha"),
               QStringLiteral("type EditCaptcha abc123"), QStringLiteral("state EditCaptcha"),
               QStringLiteral("click ButBuscar"), QStringLiteral("state EditRazaoSocial"),
               QStringLiteral("state EditAbertura"), QStringLiteral("state ListCNAE2"),
               QStringLiteral("state F_CNPJPESQ"), QStringLiteral("close")},
              {kCnpj});

    EXPECT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << r.saidaErro.toStdString();
    EXPECT_EQ(r.linhas(QStringLiteral("WINDOW: ")),
              QStringList{QStringLiteral("F_CNPJPESQ 658x658")});
    EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("text")), kCnpjMascara);
    const QStringList captcha = r.linhas(QStringLiteral("STATE: EditCaptcha\t"));
    // ASSERT and not EXPECT, because the lines below index the list.
    ASSERT_EQ(captcha.size(), 2);
    // With the CNPJ given as argument, the focus starts in the captcha box. The text is the last
    // field of the line, so this ending also proves the box is empty.
    EXPECT_TRUE(captcha[0].endsWith(QStringLiteral("enabled=1\tfocus=1\ttext=")))
        << captcha[0].toStdString();
    EXPECT_TRUE(captcha[1].endsWith(QStringLiteral("text=ABC123")));
    EXPECT_EQ(estado(r, QStringLiteral("EditRazaoSocial"), QStringLiteral("text")),
              QString::fromUtf8("PADARIA SÃO JOSÉ LTDA"));
    EXPECT_EQ(estado(r, QStringLiteral("EditAbertura"), QStringLiteral("text")),
              QStringLiteral("03/02/2001"));
    // The expected items are joined by a bar, in the order in which the service sent them.
    EXPECT_EQ(estado(r, QStringLiteral("ListCNAE2"), QStringLiteral("items")),
              QStringLiteral("47.21-1-02 - Padaria e confeitaria com revenda|"
                             "56.11-2-03 - Lanchonetes"));
    // A successful query starts the countdown that would close the window; the close command ends
    // the run before that matters.
    EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("countdown")),
              QStringLiteral("1"));
    EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("title")),
              QStringLiteral("Consulta de CNPJ"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("CNPJ.TXT")), codificarAnsi(arquivoEsperado()));
    // Checks the encoding without the helper used for the expected value above: Ã and É must be
    // the single bytes C3 and C9, where UTF-8 would take two bytes each.
    EXPECT_TRUE(pasta_.ler(QStringLiteral("CNPJ.TXT")).contains("S\xC3O JOS\xC9"));
    // The cookie carries the number of the captcha served, so 1 ties the query to the first
    // picture. The captcha goes out in capitals although it was typed in small letters.
    EXPECT_EQ(
        consultas(),
        QStringList{QStringLiteral("CONSULTA cookie=1 cnpj=12.345.678/0001-95 captcha=ABC123")});
    EXPECT_EQ(servico_.captchasServidos(), 1);
    EXPECT_FALSE(pasta_.existe(QStringLiteral("RET.TXT")));
}

// The length test counts the captcha trimmed and the service gets it as
// typed; five or seven characters ask nothing.
TEST_F(CnpjTest, CaptchaLengthIsTestedTrimmedAndSentAsTyped) {
    // The first case has eight characters, six once trimmed, so it passes, and both blanks still
    // reach the service. The others trim to five, seven and none.
    const struct {
        const char* digitado;
        bool aceito;
    } casos[] = {{" abc123 ", true}, {"ABCDE", false}, {"ABCDEFG", false}, {"", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        const qsizetype antes = consultas().size();
        const ResultadoPrograma r =
            rodar({QStringLiteral("type EditCaptcha ") + QString::fromUtf8(caso.digitado),
                   QStringLiteral("click ButBuscar"), QStringLiteral("state EditCaptcha"),
                   QStringLiteral("close")},
                  {kCnpj});
        EXPECT_TRUE(r.terminou);
        if (caso.aceito) {
            EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
            // Each run fetches its own captcha from the shared mock, so the cookie expected is the
            // count served so far and not a fixed 1. The blanks around ABC123 in the log are the
            // ones typed.
            EXPECT_EQ(consultas().mid(antes),
                      QStringList{QStringLiteral("CONSULTA cookie=%1 cnpj=12.345.678/0001-95 "
                                                 "captcha= ABC123 ")
                                      .arg(servico_.captchasServidos())});
            EXPECT_EQ(arquivo(), arquivoEsperado());
        } else {
            // The refusal happens in the window: one message, no new log line, and the focus back
            // in the box to be corrected.
            EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kCaptchaIncorreto});
            EXPECT_EQ(consultas().size(), antes);
            EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("focus")),
                      QStringLiteral("1"));
        }
        // The runs share one folder, so the file goes away before the next case. Where none was
        // written, the call just returns false.
        QFile::remove(pasta_.caminho(QStringLiteral("CNPJ.TXT")));
    }
}

// The second of three activities is an empty object. The list keeps an empty row for it, and the
// file leaves out its line without renumbering, so B is still number 3.
TEST_F(CnpjTest, EmptySecondaryActivitiesKeepTheirNumbersAndTheirLine) {
    QJsonObject empresa = empresaExemplo();
    empresa[QStringLiteral("atividades_secundarias")] =
        QJsonArray{atividade("A", "um"), QJsonObject{}, atividade("B", "dois")};
    servico_.definirDados({{kCnpj, empresa}});

    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha ABC123"), QStringLiteral("click ButBuscar"),
               QStringLiteral("state ListCNAE2"), QStringLiteral("close")},
              {kCnpj});

    EXPECT_EQ(estado(r, QStringLiteral("ListCNAE2"), QStringLiteral("items")),
              QStringLiteral("A - um||B - dois"));
    // Starting the expected ending at TELEFONE shows that nothing stands between it and the first
    // activity, and that no line for number 2 slipped in.
    EXPECT_TRUE(
        arquivo().endsWith(QStringLiteral("TELEFONE       = (16) 3610-0000\r\n"
                                          "CNAE SEC 1     = A - um\r\n"
                                          "CNAE SEC 3     = B - dois\r\n")))
        << arquivo().toStdString();
}

TEST_F(CnpjTest, DoubleBlanksGoOnlyWhenTheOptionIsTicked) {
    QJsonObject empresa = empresaExemplo();
    // Runs of two and of three blanks, so that a single pass turning pairs into one blank would
    // not be enough: three would become two.
    empresa[QStringLiteral("nome")] = QStringLiteral("PADARIA  SAO   JOSE");
    servico_.definirDados({{kCnpj, empresa}});
    // The unticked case runs first and sets the option's starting state. Both runs write the same
    // file, but their expected texts differ, so a file left by the first run cannot satisfy the
    // second.
    for (const bool marcado : {false, true}) {
        QStringList comandos{QStringLiteral("type EditCaptcha ABC123")};
        if (marcado) {
            comandos.append(QStringLiteral("click ckRemoverEspacosDuplos"));
        }
        comandos += {QStringLiteral("click ButBuscar"), QStringLiteral("close")};
        rodar(comandos, {kCnpj});
        EXPECT_TRUE(arquivo().contains(marcado ? QStringLiteral("= PADARIA SAO JOSE\r\n")
                                               : QStringLiteral("= PADARIA  SAO   JOSE\r\n")))
            << marcado;
    }
}

// Argument 2 fills the mask with or without its punctuation. A CNPJ short
// of digits, or whose check digits are wrong, is refused before any query
// and the captcha typed stays for the corrected one.
TEST_F(CnpjTest, ArgumentTwoIsFittedIntoTheMaskAndAnInvalidCnpjKeepsTheCaptcha) {
    // For "12.3" the unfilled places of the mask are blanks, which Qt drops, leaving "12.3./-".
    // The last case has the right length but a wrong final digit: the weighted sum of the 13
    // digits before it is 237, 237 mod 11 is 6, and 11 - 6 gives 5, not 0.
    const struct {
        const char* argumento;
        const char* caixa;  // the box's text as Qt gives it (without blanks)
        bool valido;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95", true},
        {"12.345.678/0001-95", "12.345.678/0001-95", true},
        {"12.3", "12.3./-", false},
        {"12345678000190", "12.345.678/0001-90", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumento);
        // The log and the captcha count go on from the earlier cases, so both are noted before the
        // run and compared as differences.
        const qsizetype antes = consultas().size();
        const int servidos = servico_.captchasServidos();
        const ResultadoPrograma r =
            rodar({QStringLiteral("state EditCNPJ"), QStringLiteral("type EditCaptcha ABC123"),
                   QStringLiteral("click ButBuscar"), QStringLiteral("state EditCaptcha"),
                   QStringLiteral("state EditCNPJ"), QStringLiteral("close")},
                  {QString::fromUtf8(caso.argumento)});
        EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("text")),
                  QString::fromUtf8(caso.caixa));
        const QStringList novas = consultas().mid(antes);
        if (caso.valido) {
            ASSERT_EQ(novas.size(), 1);
            EXPECT_TRUE(novas[0].contains(QStringLiteral(" cnpj=12.345.678/0001-95 captcha=")))
                << novas[0].toStdString();
            EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
            // Removed so that the check for no file in a later, refused case speaks of that case's
            // own run.
            QFile::remove(pasta_.caminho(QStringLiteral("CNPJ.TXT")));
            continue;
        }
        EXPECT_TRUE(novas.isEmpty());
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kCnpjInvalido});
        // The one captcha is the one fetched on opening. A failed query fetches a second; a
        // refused CNPJ must not, because the text already typed belongs to the picture on screen.
        EXPECT_EQ(servico_.captchasServidos(), servidos + 1) << "no new captcha";
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("text")),
                  QStringLiteral("ABC123"));
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("enabled")),
                  QStringLiteral("1"));
        EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("focus")),
                  QStringLiteral("1"));
        // A refusal before the query is not a failed run, so the exit code stays 0.
        EXPECT_EQ(r.codigoSaida, 0);
        EXPECT_FALSE(pasta_.existe(QStringLiteral("CNPJ.TXT")));
    }
}

// Enter in the CNPJ box moves on to the captcha box, whole CNPJ or not.
TEST_F(CnpjTest, EnterInTheCnpjBoxMovesToTheCaptchaBox) {
    // Runs without a CNPJ argument, so the box starts empty. The captcha state is read after each
    // Return, first with five digits and then with all fourteen.
    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCNPJ 12345"), QStringLiteral("key Return"),
               QStringLiteral("state EditCaptcha"), QStringLiteral("type EditCNPJ ") + kCnpj,
               QStringLiteral("key Return"), QStringLiteral("state EditCaptcha"),
               QStringLiteral("close")});
    const QStringList estados = r.linhas(QStringLiteral("STATE: EditCaptcha\t"));
    ASSERT_EQ(estados.size(), 2);
    for (const QString& linha : estados) {
        // The tabs on both sides make this match the whole field.
        EXPECT_TRUE(linha.contains(QStringLiteral("\tfocus=1\t"))) << linha.toStdString();
    }
    // Return with a complete CNPJ only moves the focus; it neither queries nor complains.
    EXPECT_TRUE(consultas().isEmpty());
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
}

// Against a service that does not answer, the window still answers: it
// says it is querying, takes no second query, and closing it ends the run
// at once (the service would hold it for a minute).
TEST_F(CnpjTest, WindowAnswersAndClosesWhileAQueryHangs) {
    QJsonObject lenta = empresaExemplo();
    // Seconds the mock holds the answer back.
    lenta[QStringLiteral("_demora")] = 60;
    servico_.definirDados({{kCnpj, lenta}});
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta_.caminho();
    opcoes.argumentos = {QStringLiteral("CNPJ"), kCnpj};
    opcoes.ambiente = ambiente();
    // Well below the 60 seconds of the held answer, so a window that waited for the service on
    // closing would run out of time and fail the check on terminou. The steps are written by hand
    // because roteiro() would wait for READY after the search.
    opcoes.limiteMs = 15000;
    // No step waits for the query: it never ends by itself.
    opcoes.roteiro = {{kPronta, QStringLiteral("type EditCaptcha ABC123")},
                      {QString(), QStringLiteral("click ButBuscar")},
                      {QString(), QStringLiteral("state F_CNPJPESQ")},
                      {QString(), QStringLiteral("state ButBuscar")},
                      {QString(), QStringLiteral("key Return")},
                      {QString(), QStringLiteral("type EditCNPJ 11222333000181")},
                      {QString(), QStringLiteral("state EditCNPJ")},
                      {QString(), QStringLiteral("close")}};
    const ResultadoPrograma r = executarPrograma(opcoes);
    EXPECT_TRUE(r.terminou) << "closing must not wait for the service";
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("waiting")),
              QStringLiteral("query"));
    EXPECT_EQ(estado(r, QStringLiteral("ButBuscar"), QStringLiteral("enabled")),
              QStringLiteral("0"));
    // The box still takes text and applies its mask while the query is open, which a blocked
    // window could not do.
    EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("text")),
              QStringLiteral("11.222.333/0001-81"));
    // The close may come before the request has reached the service.
    EXPECT_LE(consultas().size(), 1) << "Enter during the query asks nothing more";
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
    // Giving up the query by closing is not reported as an error.
    EXPECT_TRUE(r.linhas(QStringLiteral("ERR: ")).isEmpty()) << r.saidaErro.toStdString();
    EXPECT_FALSE(pasta_.existe(QStringLiteral("CNPJ.TXT")));
}

// A refusal that carries a megabyte of text: the cause goes to standard
// error cut to a few hundred characters.
TEST_F(CnpjTest, HugeRefusalReachesStandardErrorCut) {
    // The text has 1024 * 1024 = 1048576 characters. The note expected below counts 1048276 left
    // out, so 300 are kept.
    servico_.definirDados(
        {{kCnpj, QJsonObject{{QStringLiteral("status"), QStringLiteral("ERROR")},
                             {QStringLiteral("message"), QString(1024 * 1024, u'x')}}}});
    const ResultadoPrograma r = rodar({QStringLiteral("type EditCaptcha ABC123"),
                                       QStringLiteral("click ButBuscar"), QStringLiteral("close")},
                                      {kCnpj});
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kErroConsulta});
    // Bounds the whole of standard error, so the long text cannot come through by another line
    // either.
    EXPECT_LT(r.saidaErro.size(), 4000);
    EXPECT_TRUE(r.saidaErro.contains(QStringLiteral("(mais 1048276 caracteres)")))
        << r.saidaErro.left(2000).toStdString();
}

// Three searches in one window: a success that starts the countdown, a five-letter captcha that is
// refused and stops it, and a second company that starts it again. The two STATE lines are taken
// after the second and third.
TEST_F(CnpjTest, SecondQueryReplacesTheFileAndRestartsTheCountdown) {
    const QString outro = QStringLiteral("98765432000198");
    QJsonObject filial = empresaExemplo();
    filial[QStringLiteral("tipo")] = QStringLiteral("FILIAL");
    // With no secondary activities the second file is shorter than the first, so leftovers of the
    // first would show at its end.
    filial[QStringLiteral("atividades_secundarias")] = QJsonArray{};
    servico_.definirDados({{kCnpj, empresaExemplo()}, {outro, filial}});

    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha ABC123"), QStringLiteral("click ButBuscar"),
               QStringLiteral("type EditCaptcha ABCDE"), QStringLiteral("click ButBuscar"),
               QStringLiteral("state F_CNPJPESQ"), QStringLiteral("type EditCNPJ ") + outro,
               QStringLiteral("type EditCaptcha ABC123"), QStringLiteral("click ButBuscar"),
               QStringLiteral("state F_CNPJPESQ"), QStringLiteral("close")},
              {kCnpj});

    const QStringList estados = r.linhas(QStringLiteral("STATE: F_CNPJPESQ\t"));
    ASSERT_EQ(estados.size(), 2);
    EXPECT_TRUE(estados[0].contains(QStringLiteral("\tcountdown=0\t")))
        << estados[0].toStdString();  // stopped by the refused query
    EXPECT_TRUE(estados[1].contains(QStringLiteral("\tcountdown=1\t")));
    // Builds the second company's file from the first one's: the type is swapped and the text is
    // cut where the secondary activities begin, as they are its last lines.
    QString esperado = arquivoEsperado();
    esperado.replace(QStringLiteral("= MATRIZ"), QStringLiteral("= FILIAL"));
    esperado.truncate(esperado.indexOf(QStringLiteral("CNAE SEC 1")));
    EXPECT_EQ(arquivo(), esperado);
    EXPECT_EQ(r.codigoSaida, 0);
}

// Three letters fail the length test, so no query is made and the file must keep its bytes.
// Closing after that still counts as a normal end, with code 0.
TEST_F(CnpjTest, ClosingWithoutSuccessLeavesTheEarlierFile) {
    pasta_.gravar(QStringLiteral("CNPJ.TXT"), "antigo\r\n");
    const ResultadoPrograma r = rodar({QStringLiteral("type EditCaptcha XYZ"),
                                       QStringLiteral("click ButBuscar"), QStringLiteral("close")},
                                      {kCnpj});
    EXPECT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0);
    EXPECT_EQ(pasta_.ler(QStringLiteral("CNPJ.TXT")), "antigo\r\n");
}

// A wrong captcha, a CNPJ the register lacks, a service error, an answer
// that is no JSON and a folder where the file goes: the message, a new
// captcha, the earlier file kept, and a retry that works.
TEST_F(CnpjTest, FailedQueriesSayTheirMessageAndFetchANewCaptcha) {
    // The second entry makes the mock answer with HTTP status 500 and the third with something
    // that is no JSON. The unknown CNPJ of the cases below is simply absent here.
    QJsonObject dados{
        {kCnpj, empresaExemplo()},
        {QStringLiteral("11111111000191"), QJsonObject{{QStringLiteral("_http"), 500}}},
        {QStringLiteral("22222222000191"), QJsonObject{{QStringLiteral("_lixo"), true}}}};
    servico_.definirDados(dados);
    const struct {
        const char* caso;
        const char* cnpj;
        const char* captcha;
        bool pastaNoCaminho;
    } casos[] = {
        {"captcha errado", "12345678000195", "XYZ999", false},
        {"CNPJ desconhecido", "99999999000191", "ABC123", false},
        {"HTTP 500", "11111111000191", "ABC123", false},
        {"resposta sem JSON", "22222222000191", "ABC123", false},
        {"pasta no lugar do arquivo", "12345678000195", "ABC123", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // A folder for each case, since one of them puts a directory where the file belongs. That
        // is why the options are filled in here and not by rodar(), which works in pasta_.
        PastaTemporaria pasta;
        if (caso.pastaNoCaminho) {
            // The query itself succeeds in this case; what fails is writing the result, and it
            // must look the same to the user.
            pasta.criarPasta(QStringLiteral("CNPJ.TXT"));
        } else {
            pasta.gravar(QStringLiteral("CNPJ.TXT"), "antigo\r\n");
        }
        const int servidos = servico_.captchasServidos();
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("CNPJ"), QString::fromUtf8(caso.cnpj)};
        opcoes.ambiente = ambiente();
        opcoes.roteiro =
            roteiro({QStringLiteral("type EditCaptcha ") + QString::fromUtf8(caso.captcha),
                     QStringLiteral("click ButBuscar"), QStringLiteral("state EditCaptcha"),
                     QStringLiteral("state F_CNPJPESQ"), QStringLiteral("close")});
        const ResultadoPrograma r = executarPrograma(opcoes);
        EXPECT_TRUE(r.terminou);
        // A query that was sent and failed gives code 1, unlike one refused by the window's own
        // checks, which gives 0.
        EXPECT_EQ(r.codigoSaida, 1);
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kErroConsulta});
        // One captcha on opening and one after the failure.
        EXPECT_EQ(servico_.captchasServidos(), servidos + 2);
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("text")), QString());
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("enabled")),
                  QStringLiteral("1"));
        EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("countdown")),
                  QStringLiteral("0"));
        if (!caso.pastaNoCaminho) {
            EXPECT_EQ(pasta.ler(QStringLiteral("CNPJ.TXT")), "antigo\r\n");
        }
        // Lists plain files and not directories, so the folder case expects nothing. In the other
        // cases a leftover partial or temporary file beside CNPJ.TXT would show up here.
        EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files),
                  caso.pastaNoCaminho ? QStringList() : QStringList{QStringLiteral("CNPJ.TXT")});
    }

    // The new captcha is the one the retry goes with.
    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha XYZ999"), QStringLiteral("click ButBuscar"),
               QStringLiteral("type EditCaptcha ABC123\\n"), QStringLiteral("close")},
              {kCnpj});
    // The failure before it no longer counts once the retry has succeeded.
    EXPECT_EQ(r.codigoSaida, 0);
    const QStringList ultimas = consultas().mid(consultas().size() - 2);
    // The five cases used two captchas each, so this run gets numbers 11 and 12: the wrong attempt
    // goes with 11 and the retry with 12. It also means that the success fetched no further
    // captcha.
    const int n = servico_.captchasServidos();
    EXPECT_EQ(
        ultimas,
        (QStringList{
            QStringLiteral("CONSULTA cookie=%1 cnpj=%2 captcha=XYZ999")
                .arg(n - 1)
                .arg(kCnpjMascara),
            QStringLiteral("CONSULTA cookie=%1 cnpj=%2 captcha=ABC123").arg(n).arg(kCnpjMascara)}));
    EXPECT_EQ(arquivo(), arquivoEsperado());
}

// After a failed query nothing of the company found before stays on
// screen to be copied for another; its CNPJ.TXT stays as written.
TEST_F(CnpjTest, FailedQueryClearsThePreviousCompany) {
    // The name box is read after the success and again after the failed query for a CNPJ the mock
    // lacks. The first reading proves there was something to clear.
    const ResultadoPrograma r = rodar(
        {QStringLiteral("type EditCaptcha ABC123"), QStringLiteral("click ButBuscar"),
         QStringLiteral("state EditRazaoSocial"), QStringLiteral("type EditCNPJ 99999999000191"),
         QStringLiteral("type EditCaptcha ABC123"), QStringLiteral("click ButBuscar"),
         QStringLiteral("state EditRazaoSocial"), QStringLiteral("state EditCNAE1"),
         QStringLiteral("state ListCNAE2"), QStringLiteral("close")},
        {kCnpj});
    const QStringList razao = r.linhas(QStringLiteral("STATE: EditRazaoSocial\t"));
    ASSERT_EQ(razao.size(), 2);
    EXPECT_TRUE(razao[0].endsWith(QString::fromUtf8("text=PADARIA SÃO JOSÉ LTDA")));
    // The text is the last field, so this ending means an empty box.
    EXPECT_TRUE(razao[1].endsWith(QStringLiteral("text="))) << razao[1].toStdString();
    EXPECT_EQ(estado(r, QStringLiteral("EditCNAE1"), QStringLiteral("text")), QString());
    EXPECT_EQ(estado(r, QStringLiteral("ListCNAE2"), QStringLiteral("items")), QString());
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kErroConsulta});
    // The failed query does not touch the file, which still describes the first company.
    EXPECT_EQ(arquivo(), arquivoEsperado());
}

// Runs without a CNPJ, which a refresh does not need. The half-typed text belonged to the old
// picture, so it is dropped and the focus returns to the box.
TEST_F(CnpjTest, RefreshFetchesANewCaptcha) {
    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha ABC"), QStringLiteral("click LabAtualizarCaptcha"),
               QStringLiteral("state EditCaptcha"), QStringLiteral("close")});
    // One captcha on opening, one from the click.
    EXPECT_EQ(servico_.captchasServidos(), 2);
    EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("text")), QString());
    EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("focus")),
              QStringLiteral("1"));
}

// A service that cannot be reached, or none configured: the error is
// reported, the captcha box stays disabled and the run fails.
TEST_F(CnpjTest, CaptchaThatCannotBeFetchedKeepsTheCaptchaBoxDisabled) {
    const struct {
        const char* caso;
        QString endereco;
        const char* mensagem;
    } casos[] = {
        {"fora do ar", QStringLiteral("http://127.0.0.1:1"),
         "Consulta de CNPJ: falha de comunicação"},
        {"sem endereço", QString(),
         "O endereço do serviço de consulta de CNPJ não foi configurado"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QProcessEnvironment env = ambiente();
        // Replaces the mock's address in a copy of the usual environment. In the second case the
        // variable is present but empty, which counts as not configured.
        env.insert(QStringLiteral("RELATORIOS_CNPJ_SERVICE_URL"), caso.endereco);
        // The first command waits for READY, so the window has to report itself ready even when
        // its captcha could not be fetched.
        const ResultadoPrograma r =
            rodar({QStringLiteral("state EditCaptcha"), QStringLiteral("state EditCNPJ"),
                   QStringLiteral("close")},
                  {kCnpj}, env);
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
        ASSERT_EQ(mensagens.size(), 1);
        // Compares the beginning only, as details of the failure may follow.
        EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(caso.mensagem)))
            << mensagens[0].toStdString();
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("enabled")),
                  QStringLiteral("0"));
        EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("text")), kCnpjMascara);
    }
}

// The script has no close command, so the run can end within its limit only if the window closes
// by itself.
TEST_F(CnpjTest, CountdownClosesTheWindowAfterASuccess) {
    QProcessEnvironment env = ambiente();
    env.insert(QStringLiteral("RELATORIOS_CNPJ_COUNTDOWN_MS"), QStringLiteral("200"));
    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha ABC123"), QStringLiteral("click ButBuscar")},
              {kCnpj}, env);
    EXPECT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0);
    EXPECT_EQ(arquivo(), arquivoEsperado());
}

// The captcha service stays configured and reachable, so a count of 0 shows that it was not asked.
// The argument has punctuation, while the open service's log must show bare digits.
TEST_F(CnpjTest, OpenProviderQueriesWithoutCaptcha) {
    QProcessEnvironment env = ambiente();
    env.insert(QStringLiteral("RELATORIOS_CNPJ_PROVIDER"), QStringLiteral("aberto"));
    env.insert(QStringLiteral("RELATORIOS_CNPJ_OPEN_URL"), servico_.enderecoAberto());
    const ResultadoPrograma r =
        rodar({QStringLiteral("state Image1"), QStringLiteral("state EditCaptcha"),
               QStringLiteral("click ButBuscar"), QStringLiteral("close")},
              {kCnpjMascara}, env);
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
    EXPECT_EQ(estado(r, QStringLiteral("Image1"), QStringLiteral("text")),
              QStringLiteral("Consulta sem captcha"));
    EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("enabled")),
              QStringLiteral("0"));
    EXPECT_EQ(servico_.captchasServidos(), 0);
    EXPECT_TRUE(servico_.registro().contains(QStringLiteral("ABERTO ") + kCnpj));
    // Both providers lead to the same file.
    EXPECT_EQ(arquivo(), arquivoEsperado());
}

TEST_F(CnpjTest, FaultySettingIsReportedWithoutWindow) {
    QProcessEnvironment env = ambiente();
    env.insert(QStringLiteral("RELATORIOS_CNPJ_PROVIDER"), QStringLiteral("outro"));
    // No commands, because no window comes up to take them; the message has to be printed and the
    // program has to end without one.
    const ResultadoPrograma r = rodar({}, {}, env);
    EXPECT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QString::fromUtf8("Configuração CNPJ_PROVIDER inválida: outro")});
    EXPECT_TRUE(r.linhas(QStringLiteral("WINDOW: ")).isEmpty());
}

}  // namespace
