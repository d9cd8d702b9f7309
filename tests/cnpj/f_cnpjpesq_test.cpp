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

const QString kCnpj = QStringLiteral("12345678000190");
const QString kCnpjMascara = QStringLiteral("12.345.678/0001-90");
const QString kJanela = QStringLiteral("WINDOW: F_CNPJPESQ 658x658");
const QString kErroConsulta =
    QString::fromUtf8("Erro na consulta. Novo captcha gerado. Tente novamente.");
const QString kCaptchaIncorreto = QString::fromUtf8("Captcha não informado corretamente ou vazio.");

// CNPJ.TXT of empresaExemplo(), as the caller reads it.
QString arquivoEsperado() {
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

QJsonObject atividade(const char* codigo, const char* texto) {
    return QJsonObject{{QStringLiteral("code"), QString::fromUtf8(codigo)},
                       {QStringLiteral("text"), QString::fromUtf8(texto)}};
}

class CnpjTest : public ::testing::Test {
  protected:
    void SetUp() override { servico_.definirDados({{kCnpj, empresaExemplo()}}); }

    QProcessEnvironment ambiente() const {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
        ambiente.insert(QStringLiteral("RELATORIOS_CNPJ_SERVICE_URL"), servico_.endereco());
        return ambiente;
    }

    // Runs mode CNPJ; once the window is up, the commands go in order.
    ResultadoPrograma rodar(const QStringList& comandos, const QStringList& argumentos = {},
                            const QProcessEnvironment& env = {}) {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        opcoes.argumentos = QStringList{QStringLiteral("CNPJ")} + argumentos;
        opcoes.ambiente = env.isEmpty() ? ambiente() : env;
        opcoes.limiteMs = 30000;
        for (qsizetype i = 0; i < comandos.size(); ++i) {
            opcoes.roteiro.append({i == 0 ? kJanela : QString(), comandos[i]});
        }
        return executarPrograma(opcoes);
    }

    QString arquivo() const { return decodificarAnsi(pasta_.ler(QStringLiteral("CNPJ.TXT"))); }

    // The value of key in the STATE line of name (the last such line).
    static QString estado(const ResultadoPrograma& r, const QString& nome, const QString& chave) {
        QString valor;
        for (const QString& linha : r.linhas(QStringLiteral("STATE: ") + nome + u'\t')) {
            for (const QString& par : linha.split(u'\t')) {
                if (par.startsWith(chave + u'=')) {
                    valor = par.mid(chave.size() + 1);
                }
            }
        }
        return valor;
    }

    QStringList consultas() {
        return servico_.registro().filter(QRegularExpression(QStringLiteral("^CONSULTA ")));
    }

    ServicoCnpj servico_;
    PastaTemporaria pasta_;
};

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
    ASSERT_EQ(captcha.size(), 2);
    EXPECT_TRUE(captcha[0].endsWith(QStringLiteral("enabled=1\tfocus=1\ttext=")))
        << captcha[0].toStdString();
    EXPECT_TRUE(captcha[1].endsWith(QStringLiteral("text=ABC123")));
    EXPECT_EQ(estado(r, QStringLiteral("EditRazaoSocial"), QStringLiteral("text")),
              QString::fromUtf8("PADARIA SÃO JOSÉ LTDA"));
    EXPECT_EQ(estado(r, QStringLiteral("EditAbertura"), QStringLiteral("text")),
              QStringLiteral("03/02/2001"));
    EXPECT_EQ(estado(r, QStringLiteral("ListCNAE2"), QStringLiteral("items")),
              QStringLiteral("47.21-1-02 - Padaria e confeitaria com revenda|"
                             "56.11-2-03 - Lanchonetes"));
    EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("countdown")),
              QStringLiteral("1"));
    EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("title")),
              QStringLiteral("Consulta de CNPJ"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("CNPJ.TXT")), codificarAnsi(arquivoEsperado()));
    EXPECT_TRUE(pasta_.ler(QStringLiteral("CNPJ.TXT")).contains("S\xC3O JOS\xC9"));
    EXPECT_EQ(
        consultas(),
        QStringList{QStringLiteral("CONSULTA cookie=1 cnpj=12.345.678/0001-90 captcha=ABC123")});
    EXPECT_EQ(servico_.captchasServidos(), 1);
    EXPECT_FALSE(pasta_.existe(QStringLiteral("RET.TXT")));
}

// The length test counts the captcha trimmed and the service gets it as
// typed; five or seven characters ask nothing.
TEST_F(CnpjTest, CaptchaLengthIsTestedTrimmedAndSentAsTyped) {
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
            EXPECT_EQ(consultas().mid(antes),
                      QStringList{QStringLiteral("CONSULTA cookie=%1 cnpj=12.345.678/0001-90 "
                                                 "captcha= ABC123 ")
                                      .arg(servico_.captchasServidos())});
            EXPECT_EQ(arquivo(), arquivoEsperado());
        } else {
            EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kCaptchaIncorreto});
            EXPECT_EQ(consultas().size(), antes);
            EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("focus")),
                      QStringLiteral("1"));
        }
        QFile::remove(pasta_.caminho(QStringLiteral("CNPJ.TXT")));
    }
}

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
    EXPECT_TRUE(
        arquivo().endsWith(QStringLiteral("TELEFONE       = (16) 3610-0000\r\n"
                                          "CNAE SEC 1     = A - um\r\n"
                                          "CNAE SEC 3     = B - dois\r\n")))
        << arquivo().toStdString();
}

TEST_F(CnpjTest, DoubleBlanksGoOnlyWhenTheOptionIsTicked) {
    QJsonObject empresa = empresaExemplo();
    empresa[QStringLiteral("nome")] = QStringLiteral("PADARIA  SAO   JOSE");
    servico_.definirDados({{kCnpj, empresa}});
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

// Argument 2 fills the mask with or without its punctuation; empty
// positions reach the service as blanks.
TEST_F(CnpjTest, ArgumentTwoIsFittedIntoTheMask) {
    const struct {
        const char* argumento;
        const char* caixa;  // the box's text as Qt gives it (without blanks)
        const char* enviado;
    } casos[] = {
        {"12345678000190", "12.345.678/0001-90", "12.345.678/0001-90"},
        {"12.345.678/0001-90", "12.345.678/0001-90", "12.345.678/0001-90"},
        {"12.3", "12.3./-", "12.3  .   /    -  "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumento);
        const qsizetype antes = consultas().size();
        const ResultadoPrograma r =
            rodar({QStringLiteral("state EditCNPJ"), QStringLiteral("type EditCaptcha ABC123"),
                   QStringLiteral("click ButBuscar"), QStringLiteral("close")},
                  {QString::fromUtf8(caso.argumento)});
        EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("text")),
                  QString::fromUtf8(caso.caixa));
        const QStringList novas = consultas().mid(antes);
        ASSERT_EQ(novas.size(), 1);
        EXPECT_TRUE(novas[0].contains(
            QStringLiteral(" cnpj=%1 captcha=").arg(QString::fromUtf8(caso.enviado))))
            << novas[0].toStdString();
    }
}

TEST_F(CnpjTest, SecondQueryReplacesTheFileAndRestartsTheCountdown) {
    const QString outro = QStringLiteral("98765432000110");
    QJsonObject filial = empresaExemplo();
    filial[QStringLiteral("tipo")] = QStringLiteral("FILIAL");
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
    EXPECT_TRUE(
        estados[0].endsWith(QStringLiteral("countdown=0")));  // stopped by the refused query
    EXPECT_TRUE(estados[1].endsWith(QStringLiteral("countdown=1")));
    QString esperado = arquivoEsperado();
    esperado.replace(QStringLiteral("= MATRIZ"), QStringLiteral("= FILIAL"));
    esperado.truncate(esperado.indexOf(QStringLiteral("CNAE SEC 1")));
    EXPECT_EQ(arquivo(), esperado);
    EXPECT_EQ(r.codigoSaida, 0);
}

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
    QJsonObject dados{
        {kCnpj, empresaExemplo()},
        {QStringLiteral("11111111000111"), QJsonObject{{QStringLiteral("_http"), 500}}},
        {QStringLiteral("22222222000122"), QJsonObject{{QStringLiteral("_lixo"), true}}}};
    servico_.definirDados(dados);
    const struct {
        const char* caso;
        const char* cnpj;
        const char* captcha;
        bool pastaNoCaminho;
    } casos[] = {
        {"captcha errado", "12345678000190", "XYZ999", false},
        {"CNPJ desconhecido", "99999999000199", "ABC123", false},
        {"HTTP 500", "11111111000111", "ABC123", false},
        {"resposta sem JSON", "22222222000122", "ABC123", false},
        {"pasta no lugar do arquivo", "12345678000190", "ABC123", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        PastaTemporaria pasta;
        if (caso.pastaNoCaminho) {
            pasta.criarPasta(QStringLiteral("CNPJ.TXT"));
        } else {
            pasta.gravar(QStringLiteral("CNPJ.TXT"), "antigo\r\n");
        }
        const int servidos = servico_.captchasServidos();
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("CNPJ"), QString::fromUtf8(caso.cnpj)};
        opcoes.ambiente = ambiente();
        opcoes.roteiro = {
            {kJanela, QStringLiteral("type EditCaptcha ") + QString::fromUtf8(caso.captcha)},
            {QString(), QStringLiteral("click ButBuscar")},
            {QString(), QStringLiteral("state EditCaptcha")},
            {QString(), QStringLiteral("state F_CNPJPESQ")},
            {QString(), QStringLiteral("close")}};
        const ResultadoPrograma r = executarPrograma(opcoes);
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")), QStringList{kErroConsulta});
        EXPECT_EQ(servico_.captchasServidos(), servidos + 2);
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("text")), QString());
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("enabled")),
                  QStringLiteral("1"));
        EXPECT_EQ(estado(r, QStringLiteral("F_CNPJPESQ"), QStringLiteral("countdown")),
                  QStringLiteral("0"));
        if (!caso.pastaNoCaminho) {
            EXPECT_EQ(pasta.ler(QStringLiteral("CNPJ.TXT")), "antigo\r\n");
        }
        EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files),
                  caso.pastaNoCaminho ? QStringList() : QStringList{QStringLiteral("CNPJ.TXT")});
    }

    // The new captcha is the one the retry goes with.
    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha XYZ999"), QStringLiteral("click ButBuscar"),
               QStringLiteral("type EditCaptcha ABC123\\n"), QStringLiteral("close")},
              {kCnpj});
    EXPECT_EQ(r.codigoSaida, 0);
    const QStringList ultimas = consultas().mid(consultas().size() - 2);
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

TEST_F(CnpjTest, RefreshFetchesANewCaptcha) {
    const ResultadoPrograma r =
        rodar({QStringLiteral("type EditCaptcha ABC"), QStringLiteral("click LabAtualizarCaptcha"),
               QStringLiteral("state EditCaptcha"), QStringLiteral("close")});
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
        env.insert(QStringLiteral("RELATORIOS_CNPJ_SERVICE_URL"), caso.endereco);
        const ResultadoPrograma r =
            rodar({QStringLiteral("state EditCaptcha"), QStringLiteral("state EditCNPJ"),
                   QStringLiteral("close")},
                  {kCnpj}, env);
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(caso.mensagem)))
            << mensagens[0].toStdString();
        EXPECT_EQ(estado(r, QStringLiteral("EditCaptcha"), QStringLiteral("enabled")),
                  QStringLiteral("0"));
        EXPECT_EQ(estado(r, QStringLiteral("EditCNPJ"), QStringLiteral("text")), kCnpjMascara);
    }
}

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
    EXPECT_EQ(arquivo(), arquivoEsperado());
}

TEST_F(CnpjTest, FaultySettingIsReportedWithoutWindow) {
    QProcessEnvironment env = ambiente();
    env.insert(QStringLiteral("RELATORIOS_CNPJ_PROVIDER"), QStringLiteral("outro"));
    const ResultadoPrograma r = rodar({}, {}, env);
    EXPECT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QString::fromUtf8("Configuração CNPJ_PROVIDER inválida: outro")});
    EXPECT_TRUE(r.linhas(QStringLiteral("WINDOW: ")).isEmpty());
}

}  // namespace
