// The two providers of the CNPJ query component against the mock services:
// the captcha's cookie going with the query, the form fields, and every
// failure the component must turn into an error (status, garbage, time
// limit, no service).
#include "platform/cnpj/cnpj_lookup.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <functional>

#include "base/erros.h"
#include "cnpj/servico_cnpj_teste.h"
#include "support/impressao_qt.h"

namespace {

using platform::CnpjOptions;

// Runs both lookup components against ServicoCnpj, a mock that the fixture loads with one good
// company and three entries that misbehave. Options are passed when a component is created, so
// tests change opcoes_ first and create the component afterwards. For the captcha provider,
// fetchCaptcha has to come before query, as it obtains the session cookie. Errors are turned into
// text by erroDe and compared with contem, while the mock's own log shows what was really sent.
bool contem(const QString& texto, const char* trecho) {
    return texto.contains(QString::fromUtf8(trecho));
}

// Returns the message of the Erro thrown by the action. If none is thrown, the fixed text returned
// contains none of the expected fragments, so the check fails and shows that no error came.
QString erroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Erro& erro) {
        return erro.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

class CnpjLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The keys with an underscore are orders to the mock rather than company data;
        // FailuresAreErrorsWithTheirCause expects an HTTP status, an unreadable body and a time
        // limit from them.
        servico_.definirDados(
            {{QStringLiteral("12345678000190"), empresaExemplo()},
             {QStringLiteral("11111111000111"), QJsonObject{{QStringLiteral("_http"), 503}}},
             {QStringLiteral("22222222000122"), QJsonObject{{QStringLiteral("_lixo"), true}}},
             {QStringLiteral("33333333000133"), QJsonObject{{QStringLiteral("_demora"), 3}}}});
        // The address ends in a slash here, so requests must reach the mock's paths with it as
        // well.
        opcoes_.serviceUrl = servico_.endereco() + u'/';
        opcoes_.openUrl = servico_.enderecoAberto();
    }

    ServicoCnpj servico_;
    CnpjOptions opcoes_;
};

TEST_F(CnpjLookupTest, CaptchaCookieGoesWithTheQuery) {
    auto componente = platform::createCaptchaCnpjLookup(opcoes_);
    EXPECT_TRUE(componente->usesCaptcha());
    const QByteArray png = componente->fetchCaptcha();
    EXPECT_FALSE(QImage::fromData(png, "PNG").isNull());
    const auto resultado =
        componente->query(QStringLiteral("12.345.678/0001-90"), QStringLiteral("ABC123"), false);
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(resultado->RazaoSocial, QString::fromUtf8("PADARIA SÃO JOSÉ LTDA"));
    EXPECT_EQ(resultado->CNAE2.size(), 2);
    // The form's characters that need it are escaped: "/" and "+", "&" in the captcha.
    EXPECT_PRED2(contem, erroDe([&] {
                     componente->query(QStringLiteral("12.345.678/0001-90"),
                                       QStringLiteral("A+B&C="), false);
                 }),
                 "Captcha inválido");
    // The log proves that both queries carried the cookie from a single fetchCaptcha, and that
    // A+B&C= arrived whole: unescaped, "+" would be read as a blank and "&" would start a new
    // field.
    EXPECT_EQ(
        servico_.registro().filter(QRegularExpression(QStringLiteral("^CONSULTA "))),
        (QStringList{QStringLiteral("CONSULTA cookie=1 cnpj=12.345.678/0001-90 captcha=ABC123"),
                     QStringLiteral("CONSULTA cookie=1 cnpj=12.345.678/0001-90 captcha=A+B&C=")}));
}

TEST_F(CnpjLookupTest, FailuresAreErrorsWithTheirCause) {
    // Must be shorter than the delay set by _demora, and set before the component is created. The
    // message gives it in seconds: 500 ms reads 0.5 s.
    opcoes_.timeoutMs = 500;
    auto componente = platform::createCaptchaCnpjLookup(opcoes_);
    componente->fetchCaptcha();
    const struct {
        const char* cnpj;
        const char* trecho;
    } casos[] = {
        {"11111111000111", "status HTTP 503"},
        {"22222222000122", "não pôde ser lida"},
        {"33333333000133", "não respondeu em 0.5 s"},
        {"99999999000199", "CNPJ não encontrado"},
    };
    for (const auto& caso : casos) {
        EXPECT_PRED2(contem, erroDe([&] {
                         componente->query(QString::fromUtf8(caso.cnpj), QStringLiteral("ABC123"),
                                           false);
                     }),
                     caso.trecho)
            << caso.cnpj;
    }
    // A query without a captcha session is refused by the service.
    auto semSessao = platform::createCaptchaCnpjLookup(opcoes_);
    EXPECT_PRED2(contem, erroDe([&] {
                     semSessao->query(QStringLiteral("12345678000190"), QStringLiteral("ABC123"),
                                      false);
                 }),
                 "Sessão inválida");
}

TEST_F(CnpjLookupTest, ServiceThatIsDownOrNotSetIsAnError) {
    opcoes_.serviceUrl = QStringLiteral("http://127.0.0.1:1");
    EXPECT_PRED2(contem,
                 erroDe([&] { platform::createCaptchaCnpjLookup(opcoes_)->fetchCaptcha(); }),
                 "falha de comunicação com http://127.0.0.1:1");
    // An address of blanks counts as not set, and the error names the setting to fill in.
    opcoes_.serviceUrl = QStringLiteral("  ");
    EXPECT_PRED2(contem,
                 erroDe([&] { platform::createCaptchaCnpjLookup(opcoes_)->fetchCaptcha(); }),
                 "CNPJ_SERVICE_URL");
    opcoes_.serviceUrl = servico_.endereco() + QStringLiteral("/nada");
    EXPECT_PRED2(contem,
                 erroDe([&] { platform::createCaptchaCnpjLookup(opcoes_)->fetchCaptcha(); }),
                 "status HTTP 404");
}

TEST_F(CnpjLookupTest, OpenProviderAsksByTheFourteenDigits) {
    auto componente = platform::createOpenCnpjLookup(opcoes_);
    EXPECT_FALSE(componente->usesCaptcha());
    // The captcha is empty because this provider uses none. The punctuation is removed before
    // asking: 12.345.678/0001-90 goes out as 12345678000190.
    const auto resultado = componente->query(QStringLiteral("12.345.678/0001-90"), QString(), true);
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(resultado->Cidade, QString::fromUtf8("RIBEIRÃO PRETO"));
    EXPECT_TRUE(servico_.registro().contains(QStringLiteral("ABERTO 12345678000190")));
    EXPECT_PRED2(contem, erroDe([&] {
                     // Blanks in place of the check digits leave 12 digits instead of 14, which
                     // must be refused.
                     componente->query(QStringLiteral("12.345.678/0001-  "), QString(), false);
                 }),
                 "CNPJ incompleto");
}

}  // namespace
