// Reading the services' JSON answer: values, activities, the double-blank
// option and every way an answer is refused.
#include "platform/cnpj/cnpj_answer.h"

#include <gtest/gtest.h>

#include "base/erros.h"
#include "support/impressao_qt.h"

namespace {

using platform::parseCnpjAnswer;

// Feeds hand-written JSON bodies to parseCnpjAnswer and checks either the CnpjResult it returns or
// the Erro it throws. The second argument turns the joining of blanks on or off, and one test
// passes the same body both ways. No service or network takes part, so a failure here points to
// the parsing alone.
TEST(CnpjAnswerTest, ValuesAndActivitiesAreRead) {
    const QByteArray resposta = R"({"status": "OK", "tipo": "MATRIZ", "nome": "PADARIA SÃO JOSÉ",
        "porte": "ME", "abertura": "03/02/2001", "fantasia": "", "logradouro": "RUA A",
        "numero": 120, "complemento": "", "bairro": "CENTRO", "municipio": "RIBEIRÃO PRETO",
        "uf": "SP", "cep": "14.010-000", "situacao": "ATIVA", "email": "a@b.com",
        "telefone": "(16) 3610-0000",
        "atividade_principal": [{"code": "10.91-1-02", "text": "Padaria"}, {"code": "x", "text": "y"}],
        "atividades_secundarias": [{"code": "A", "text": "um"}, {}, {"code": "B"}, {"text": "só texto"}]})";
    const platform::CnpjResult r = parseCnpjAnswer(resposta, false);
    EXPECT_EQ(r.EmpresaTipo, QStringLiteral("MATRIZ"));
    EXPECT_EQ(r.RazaoSocial, QString::fromUtf8("PADARIA SÃO JOSÉ"));
    // The service writes day first: 03/02/2001 is 3 February, not 2 March.
    EXPECT_EQ(r.Abertura, QDate(2001, 2, 3));
    // The body holds 120 as a JSON number, and it must still arrive as text.
    EXPECT_EQ(r.Numero, QStringLiteral("120"));
    EXPECT_EQ(r.Cidade, QString::fromUtf8("RIBEIRÃO PRETO"));
    EXPECT_EQ(r.EndEletronico, QStringLiteral("a@b.com"));
    // Only the first main activity is kept; the second entry, x and y, is dropped.
    EXPECT_EQ(r.CNAE1, QStringLiteral("10.91-1-02 - Padaria"));
    // Each entry keeps its place, so the empty object gives an empty string. The " - " appears
    // only when both code and text are there.
    EXPECT_EQ(r.CNAE2, (QStringList{QStringLiteral("A - um"), QString(), QStringLiteral("B"),
                                    QString::fromUtf8("só texto")}));
}

TEST(CnpjAnswerTest, MissingValuesAreEmpty) {
    const platform::CnpjResult r = parseCnpjAnswer(R"({"status": "OK"})", false);
    EXPECT_EQ(r.RazaoSocial, QString());
    // A missing date is merely invalid, whereas one in another format makes the whole answer be
    // refused, as the last row of RefusedAnswersSayWhy shows.
    EXPECT_FALSE(r.Abertura.isValid());
    EXPECT_EQ(r.CNAE1, QString());
    EXPECT_TRUE(r.CNAE2.isEmpty());
}

TEST(CnpjAnswerTest, DoubleBlanksBecomeOneWhenAsked) {
    const QByteArray resposta =
        R"({"status": "OK", "nome": "  PADARIA  SAO   JOSE ", "atividades_secundarias": [{"code": "A", "text": "x   y"}]})";
    EXPECT_EQ(parseCnpjAnswer(resposta, false).RazaoSocial,
              QStringLiteral("  PADARIA  SAO   JOSE "));
    const platform::CnpjResult r = parseCnpjAnswer(resposta, true);
    // Runs of two or three blanks shrink to one, but nothing is trimmed: one blank remains at each
    // end.
    EXPECT_EQ(r.RazaoSocial, QStringLiteral(" PADARIA SAO JOSE "));
    EXPECT_EQ(r.CNAE2, QStringList{QStringLiteral("A - x y")});
}

TEST(CnpjAnswerTest, RefusedAnswersSayWhy) {
    const struct {
        const char* resposta;
        const char* trecho;
    } casos[] = {
        {R"({"status": "ERROR", "message": "CNPJ inválido"})", "recusou a consulta: CNPJ inválido"},
        {R"({"status": "ERROR"})", "recusou a consulta: status ERROR"},
        {R"({"nome": "X"})", "resposta sem status"},
        {"<html>", "não pôde ser lida"},
        {"[1, 2]", "não é um objeto JSON"},
        {"", "não pôde ser lida"},
        {R"({"status": "OK", "abertura": "2001-02-03"})", "Data de abertura inválida"},
    };
    for (const auto& caso : casos) {
        try {
            parseCnpjAnswer(QByteArray(caso.resposta), false);
            // Reached only if nothing was thrown; the failure is recorded and the loop goes on to
            // the remaining rows.
            ADD_FAILURE() << "aceita: " << caso.resposta;
        } catch (const Erro& erro) {
            EXPECT_TRUE(erro.mensagem().contains(QString::fromUtf8(caso.trecho)))
                << erro.mensagem().toStdString();
        }
    }
}

}  // namespace
