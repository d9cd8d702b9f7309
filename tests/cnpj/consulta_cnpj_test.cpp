// The window's logic without widgets, with a component and a window of our
// own: the order of its steps on an answer without data, on a refused CNPJ
// or captcha and on a failure, the countdown, and a query that runs off the
// main thread and is dropped when the window closes.
#include "cnpj/consulta_cnpj.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QWaitCondition>
#include <atomic>

#include "base/erros.h"
#include "platform/message_box.h"
#include "support/impressao_qt.h"
#include "support/na_pasta_temporaria.h"

namespace {

const QString kCnpjValido = QStringLiteral("12.345.678/0001-95");

QStringList passos;  // what the window and the message boxes were told, in order

// Takes the place of the real message boxes, so no test stops to wait for a click, and writes to
// the same list as the window, so a message's place among the other steps can be checked.
class MensagensAnotadas : public platform::MessageBoxes {
  public:
    void show(const QString& text, platform::MessageIcon) override {
        passos.append(QStringLiteral("MSG ") + text);
    }
};

// Runs on the logic's worker thread; the main thread waits for its outcome
// before it reads passos again.
class ComponenteFalso : public platform::CnpjLookup {
  public:
    // The tests set these plain flags before buscar(), because query() reads them on the worker
    // thread without a lock.
    bool comCaptcha = true;
    bool falhar = false;
    bool semDados = false;
    bool travar = false;               // query() waits until cancel()
    // Atomic because the main thread polls it while the worker sets it.
    std::atomic<bool> travada{false};  // query() is waiting

    bool usesCaptcha() const override { return comCaptcha; }
    QByteArray fetchCaptcha() override {
        passos.append(QStringLiteral("captcha"));
        return "png";
    }
    std::optional<platform::CnpjResult> query(const QString& cnpj, const QString& captcha,
                                              bool collapse) override {
        // The two texts go in by one arg call, so a percent sign in the first could not be taken
        // for a placeholder; collapse is printed as 1 or 0.
        passos.append(QStringLiteral("consulta %1 [%2] %3").arg(cnpj, captcha).arg(collapse));
        if (travar) {
            QMutexLocker trava(&mutex_);
            // Set with the mutex held. cancel() needs the same mutex, so it gets in either before
            // the loop, which then is not entered, or once wait() has released it; no wake-up is
            // lost.
            travada = true;
            // A loop and not a single test, since a wait condition may wake without cancel()
            // having been called.
            while (!cancelado_) {
                cancelamento_.wait(&mutex_);
            }
            throw Erro(QStringLiteral("consulta cancelada"));
        }
        if (falhar) {
            // This text must not reach the user: the failure test expects the fixed message of the
            // logic instead.
            throw Erro(QStringLiteral("captcha errado"));
        }
        if (semDados) {
            // No value means an answer without data, which leads to SemDados, while an exception
            // leads to Falha.
            return std::nullopt;
        }
        platform::CnpjResult resultado;
        resultado.RazaoSocial = QStringLiteral("X");
        return resultado;
    }
    // Called from the main thread while the worker waits in query(). The flag is not reset, so a
    // component once cancelled lets later queries through the wait at once.
    void cancel() override {
        QMutexLocker trava(&mutex_);
        cancelado_ = true;
        cancelamento_.wakeAll();
    }

  private:
    QMutex mutex_;
    QWaitCondition cancelamento_;
    bool cancelado_ = false;
};

// The tests fill in the two box texts and read back what the logic asked of the window. Steps go
// to passos in order; the ends of actions go to fins, apart from them, so esperarFim can count
// them.
class VisorFalso : public VisorConsultaCnpj {
  public:
    QString cnpj = kCnpjValido;
    QString captcha;
    QList<FimConsultaCnpj> fins;
    QString textoCnpj() const override { return cnpj; }
    QString textoCaptcha() const override { return captcha; }
    // This is the source of the 1 at the end of the logged queries.
    bool removerEspacosDuplos() const override { return true; }
    void desabilitarCaptcha() override { passos.append(QStringLiteral("desabilitar")); }
    void mostrarCaptcha(const QByteArray& png) override {
        passos.append(QStringLiteral("figura ") + QString::fromLatin1(png));
    }
    void mostrarSemCaptcha() override { passos.append(QStringLiteral("sem captcha")); }
    void liberarCaptcha(bool focar) override {
        passos.append(focar ? QStringLiteral("liberar e focar") : QStringLiteral("liberar"));
    }
    void focarCaptcha() override { passos.append(QStringLiteral("focar captcha")); }
    void focarCnpj() override { passos.append(QStringLiteral("focar cnpj")); }
    void mostrarResultado(const QStringList& valores, const QStringList&) override {
        // An empty list is the request to clear the boxes. Otherwise the value at index 1, the
        // RazaoSocial, is logged; value() gives an empty text if the list is shorter.
        passos.append(valores.isEmpty() ? QStringLiteral("limpar")
                                        : QStringLiteral("mostrar ") + valores.value(1));
    }
    QStringList valoresDosCampos() const override { return {}; }
    void iniciarContagem() override { passos.append(QStringLiteral("iniciar")); }
    void pararContagem() override { passos.append(QStringLiteral("parar")); }
    void mostrarEspera(EsperaCnpj espera) override {
        // Indexed by the enumerator's number, so the names must stay in the order of EsperaCnpj.
        const char* nomes[] = {"livre", "esperando captcha", "consultando"};
        passos.append(QLatin1String(nomes[static_cast<int>(espera)]));
    }
    void terminou(FimConsultaCnpj fim) override { fins.append(fim); }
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

    // What the click led to, once the window has been handed it back.
    FimConsultaCnpj esperarFim() {
        const qsizetype antes = visor_.fins.size();
        QElapsedTimer relogio;
        relogio.start();
        while (visor_.fins.size() == antes && relogio.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_EQ(visor_.fins.size(), antes + 1);
        // After a timeout there is no such entry, and the default returned avoids reading past the
        // list; the expectation above has already failed the test.
        return visor_.fins.value(antes, FimConsultaCnpj::SemDados);
    }

    // consulta_ holds on to the two objects before it, so it is declared last: built after them
    // and destroyed first.
    ComponenteFalso componente_;
    VisorFalso visor_;
    ConsultaCnpj consulta_{componente_, visor_};
};

TEST_F(ConsultaCnpjTest, AnswerWithoutDataShowsNothingAndKeepsTheCountdownStopped) {
    componente_.semDados = true;
    visor_.captcha = QStringLiteral("ABC123");
    consulta_.buscar();
    EXPECT_EQ(esperarFim(), FimConsultaCnpj::SemDados);
    // Nothing follows "livre": no result, no message and no "iniciar", so the countdown stopped at
    // the start stays stopped.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("parar"), QStringLiteral("consultando"),
                                   QStringLiteral("consulta 12.345.678/0001-95 [ABC123] 1"),
                                   QStringLiteral("livre")}));
}

TEST_F(ConsultaCnpjTest, FailureShowsTheMessageClearsTheBoxesThenFetchesANewCaptcha) {
    componente_.falhar = true;
    visor_.captcha = QStringLiteral("ABC123");
    consulta_.buscar();
    EXPECT_EQ(esperarFim(), FimConsultaCnpj::Falha);
    // The wait is over before the message shows, and the new captcha is fetched only after it. The
    // refresh belongs to the failed search, so a single end is reported, Falha, and not a
    // CaptchaAtualizado as well.
    EXPECT_EQ(
        passos,
        (QStringList{
            QStringLiteral("parar"), QStringLiteral("consultando"),
            QStringLiteral("consulta 12.345.678/0001-95 [ABC123] 1"), QStringLiteral("livre"),
            QString::fromUtf8("MSG Erro na consulta. Novo captcha gerado. Tente novamente."),
            QStringLiteral("limpar"), QStringLiteral("desabilitar"),
            QStringLiteral("esperando captcha"), QStringLiteral("captcha"), QStringLiteral("livre"),
            QStringLiteral("figura png"), QStringLiteral("liberar e focar")}));
}

TEST_F(ConsultaCnpjTest, WithoutCaptchaTheLengthTestIsSkipped) {
    componente_.comCaptcha = false;
    consulta_.atualizarCaptcha();
    // With no captcha to fetch, the end is reported before atualizarCaptcha() returns, so no
    // events need to run first.
    EXPECT_EQ(visor_.fins, QList<FimConsultaCnpj>{FimConsultaCnpj::CaptchaAtualizado});
    consulta_.buscar();
    EXPECT_EQ(esperarFim(), FimConsultaCnpj::Sucesso);
    // The captcha box is empty, yet the query goes out with "[]" where a component with captcha
    // would have the search refused.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("desabilitar"), QStringLiteral("sem captcha"),
                                   QStringLiteral("parar"), QStringLiteral("consultando"),
                                   QStringLiteral("consulta 12.345.678/0001-95 [] 1"),
                                   QStringLiteral("livre"), QStringLiteral("mostrar X"),
                                   QStringLiteral("iniciar")}));
    EXPECT_TRUE(pasta_.existe(QStringLiteral("CNPJ.TXT")));
}

// A CNPJ short of digits or with wrong check digits asks nothing and keeps
// the captcha typed; the CNPJ is tested before the captcha.
TEST_F(ConsultaCnpjTest, InvalidCnpjIsRefusedBeforeAnyQueryAndKeepsTheCaptcha) {
    visor_.captcha = QStringLiteral("ABC");  // would be refused too
    // Too few digits, fourteen digits with a wrong last one (90 for 95), and an empty mask.
    for (const char* cnpj : {"12.3  .   /    -  ", "12.345.678/0001-90", "  .   .   /    -  "}) {
        SCOPED_TRACE(cnpj);
        passos.clear();
        visor_.cnpj = QString::fromUtf8(cnpj);
        consulta_.buscar();
        EXPECT_EQ(visor_.fins.last(), FimConsultaCnpj::CnpjRecusado);
        EXPECT_EQ(passos,
                  (QStringList{QStringLiteral("parar"), QString::fromUtf8("MSG CNPJ inválido."),
                               QStringLiteral("focar cnpj")}));
    }
    passos.clear();
    // The same short captcha is now reached, because the CNPJ passes.
    visor_.cnpj = kCnpjValido;
    consulta_.buscar();
    EXPECT_EQ(visor_.fins.last(), FimConsultaCnpj::CaptchaRecusado);
    EXPECT_EQ(passos,
              (QStringList{QStringLiteral("parar"),
                           QString::fromUtf8("MSG Captcha não informado corretamente ou vazio."),
                           QStringLiteral("focar captcha")}));
}

// The query waits on its own thread: the caller gets control back at once,
// a second click does nothing, and closing drops the query without a word.
TEST_F(ConsultaCnpjTest, QueryUnderWayTakesNoSecondClickAndClosingDropsIt) {
    componente_.travar = true;
    visor_.captcha = QStringLiteral("ABC123");
    consulta_.buscar();
    // Already true when buscar() returns, whether or not the worker has started; this state makes
    // the next two calls do nothing.
    EXPECT_EQ(consulta_.espera(), EsperaCnpj::Consulta);
    consulta_.buscar();
    consulta_.atualizarCaptcha();
    QElapsedTimer relogio;
    relogio.start();
    // Waits until the worker is inside query(), so that the cancellation meets a query under way
    // and its line is in passos before the list is read.
    while (!componente_.travada && relogio.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    consulta_.cancelar();
    // Gives an outcome posted by the worker its chance to arrive; without it the checks below
    // could pass merely because no event had run.
    QCoreApplication::processEvents();
    EXPECT_EQ(passos, (QStringList{QStringLiteral("parar"), QStringLiteral("consultando"),
                                   QStringLiteral("consulta 12.345.678/0001-95 [ABC123] 1")}));
    EXPECT_TRUE(visor_.fins.isEmpty());
    EXPECT_FALSE(pasta_.existe(QStringLiteral("CNPJ.TXT")));
}

TEST(CnpjValidoTest, FourteenDigitsWithTheirTwoCheckDigits) {
    // For 123456780001 the weights 5 4 3 2 9 8 7 6 5 4 3 2 sum to 222, remainder 2 by 11, so the
    // first digit is 11 - 2 = 9. With that 9 added and a leading weight 6 the sum is 237,
    // remainder 6, so the second is 5. Hence 95 passes, while 90 and the swapped 59 fail, as do
    // thirteen or fifteen digits.
    const struct {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"12.345.678/0001-95", true},  {"12345678000195", true},
        {"11.222.333/0001-81", true},  {"00.000.000/0001-91", true},
        {"12.345.678/0001-90", false}, {"12.345.678/0001-59", false},
        {"12.345.678/0001-9 ", false}, {"1234567800019", false},
        {"123456780001950", false},    {"", false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(cnpjValido(QString::fromUtf8(caso.cnpj)), caso.valido) << caso.cnpj;
    }
}

TEST(DigitosParaMascaraTest, KeepsAtMostFourteenDigits) {
    // Only the digits are picked out, not tested: this number ends in 90, which cnpjValido
    // refuses.
    EXPECT_EQ(digitosParaMascara(QStringLiteral("12.345.678/0001-90")),
              QStringLiteral("12345678000190"));
    EXPECT_EQ(digitosParaMascara(QStringLiteral(" 12a3 ")), QStringLiteral("123"));
    // Of sixteen digits the first fourteen stay and the final 99 is dropped.
    EXPECT_EQ(digitosParaMascara(QStringLiteral("1234567800019099")),
              QStringLiteral("12345678000190"));
}

}  // namespace
