// The window's logic without widgets, with a component and a window of our
// own: the order of its steps on an answer without data, on a refused
// captcha and on a failure, and the countdown.
#include "cnpj/consulta_cnpj.h"

#include <gtest/gtest.h>

#include "base/erros.h"
#include "platform/message_box.h"
#include "support/impressao_qt.h"
#include "support/na_pasta_temporaria.h"

namespace {

QStringList passos;  // what the window and the message boxes were told, in order

class MensagensAnotadas : public platform::MessageBoxes {
  public:
    void show(const QString& text, platform::MessageIcon) override {
        passos.append(QStringLiteral("MSG ") + text);
    }
};

class ComponenteFalso : public platform::CnpjLookup {
  public:
    bool comCaptcha = true;
    bool falhar = false;
    bool semDados = false;
    bool usesCaptcha() const override { return comCaptcha; }
    QByteArray fetchCaptcha() override {
        passos.append(QStringLiteral("captcha"));
        return "png";
    }
    std::optional<platform::CnpjResult> query(const QString& cnpj, const QString& captcha,
                                              bool collapse) override {
        passos.append(QStringLiteral("consulta %1 [%2] %3").arg(cnpj, captcha).arg(collapse));
        if (falhar) {
            throw Erro(QStringLiteral("captcha errado"));
        }
        if (semDados) {
            return std::nullopt;
        }
        platform::CnpjResult resultado;
        resultado.RazaoSocial = QStringLiteral("X");
        return resultado;
    }
};

class VisorFalso : public VisorConsultaCnpj {
  public:
    QString captcha;
    QString textoCnpj() const override { return QStringLiteral("12.345.678/0001-90"); }
    QString textoCaptcha() const override { return captcha; }
    bool removerEspacosDuplos() const override { return true; }
    void desabilitarCaptcha() override { passos.append(QStringLiteral("desabilitar")); }
    void mostrarCaptcha(const QByteArray& png) override {
        passos.append(QStringLiteral("figura ") + QString::fromLatin1(png));
    }
    void mostrarSemCaptcha() override { passos.append(QStringLiteral("sem captcha")); }
    void liberarCaptcha() override { passos.append(QStringLiteral("liberar")); }
    void focarCaptcha() override { passos.append(QStringLiteral("focar")); }
    void mostrarResultado(const QStringList& valores, const QStringList&) override {
        passos.append(QStringLiteral("mostrar ") + valores.value(1));
    }
    QStringList valoresDosCampos() const override { return {}; }
    void iniciarContagem() override { passos.append(QStringLiteral("iniciar")); }
    void pararContagem() override { passos.append(QStringLiteral("parar")); }
};

// In a scratch folder: a success writes CNPJ.TXT.
class ConsultaCnpjTest : public NaPastaTemporaria {
  protected:
    void SetUp() override {
        NaPastaTemporaria::SetUp();
        passos.clear();
        platform::setMessageBoxes(std::make_unique<MensagensAnotadas>());
    }
    void TearDown() override {
        platform::setMessageBoxes(nullptr);
        NaPastaTemporaria::TearDown();
    }

    ComponenteFalso componente_;
    VisorFalso visor_;
    ConsultaCnpj consulta_{componente_, visor_};
};

TEST_F(ConsultaCnpjTest, AnswerWithoutDataShowsNothingAndKeepsTheCountdownStopped) {
    componente_.semDados = true;
    visor_.captcha = QStringLiteral("ABC123");
    EXPECT_EQ(consulta_.buscar(), FimConsultaCnpj::SemDados);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("parar"),
                                   QStringLiteral("consulta 12.345.678/0001-90 [ABC123] 1")}));
}

TEST_F(ConsultaCnpjTest, FailureShowsTheMessageThenFetchesANewCaptcha) {
    componente_.falhar = true;
    visor_.captcha = QStringLiteral("ABC123");
    EXPECT_EQ(consulta_.buscar(), FimConsultaCnpj::Falha);
    EXPECT_EQ(passos,
              (QStringList{
                  QStringLiteral("parar"), QStringLiteral("consulta 12.345.678/0001-90 [ABC123] 1"),
                  QString::fromUtf8("MSG Erro na consulta. Novo captcha gerado. Tente novamente."),
                  QStringLiteral("desabilitar"), QStringLiteral("captcha"),
                  QStringLiteral("figura png"), QStringLiteral("liberar")}));
}

TEST_F(ConsultaCnpjTest, WithoutCaptchaTheLengthTestIsSkipped) {
    componente_.comCaptcha = false;
    consulta_.atualizarCaptcha();
    EXPECT_EQ(consulta_.buscar(), FimConsultaCnpj::Sucesso);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("desabilitar"), QStringLiteral("sem captcha"),
                                   QStringLiteral("parar"),
                                   QStringLiteral("consulta 12.345.678/0001-90 [] 1"),
                                   QStringLiteral("mostrar X"), QStringLiteral("iniciar")}));
    EXPECT_TRUE(pasta_.existe(QStringLiteral("CNPJ.TXT")));
}

TEST(DigitosParaMascaraTest, KeepsAtMostFourteenDigits) {
    EXPECT_EQ(digitosParaMascara(QStringLiteral("12.345.678/0001-90")),
              QStringLiteral("12345678000190"));
    EXPECT_EQ(digitosParaMascara(QStringLiteral(" 12a3 ")), QStringLiteral("123"));
    EXPECT_EQ(digitosParaMascara(QStringLiteral("1234567800019099")),
              QStringLiteral("12345678000190"));
}

}  // namespace
