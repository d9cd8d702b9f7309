// The request of mode SMS: parameters as the profile reader reads numbers,
// message sections up to the first missing number, texts cut to 300
// characters, numbers without punctuation and refused when still too long.
#include <gtest/gtest.h>

#include <QSet>

#include "common/configuracao_padroes.h"
#include "sms/carregar_sms.h"

namespace {

// Parses request text held in memory and checks the parameters and messages read from it, with no
// file, modem or program run involved. The helper decodes its literals as UTF-8 before they reach
// the ini reader. A last test pins the default of the time-out setting.
ArquivoIni ini(const char* texto) {
    return ArquivoIni::deTexto(QString::fromUtf8(texto));
}

TEST(CarregarSmsTest, ParametersReadAsTheProfileReaderDoes) {
    struct Caso {
        const char* ini;
        const char* porta;
        int modelo;
        int velocidade;
        bool definidos;
    };
    // "$2580" is hexadecimal: 8192 + 1280 + 128 = 9600. Text or a value too large for an int gives
    // 0, and a blank port, a model of 0 or a speed of 0 each make the parameters undefined.
    const Caso casos[] = {
        {"[PARAMETROS]\nporta=/dev/ttyUSB0\nmodelo=3\nvelocidade=9600", "/dev/ttyUSB0", 3, 9600,
         true},
        {"[PARAMETROS]\nporta=COM3\nmodelo= 1\nvelocidade=$2580", "COM3", 1, 9600, true},
        {"[PARAMETROS]\nporta=COM3\nmodelo=2\nvelocidade=rapida", "COM3", 2, 0, false},
        {"[PARAMETROS]\nporta=COM3\nmodelo=2\nvelocidade=99999999999", "COM3", 2, 0, false},
        {"[PARAMETROS]\nporta=COM3\nvelocidade=9600", "COM3", 0, 9600, false},
        {"[PARAMETROS]\nporta=\nmodelo=3\nvelocidade=9600", "", 3, 9600, false},
        {"[OUTRA]\nporta=COM3", "", 0, 0, false},
    };
    for (const Caso& caso : casos) {
        const ParametrosSms parametros = lerParametrosSms(ini(caso.ini));
        EXPECT_EQ(parametros.porta, QString::fromUtf8(caso.porta)) << caso.ini;
        EXPECT_EQ(parametros.modelo, caso.modelo) << caso.ini;
        EXPECT_EQ(parametros.velocidade, caso.velocidade) << caso.ini;
        EXPECT_EQ(parametros.definidos(), caso.definidos) << caso.ini;
    }
}

TEST(CarregarSmsTest, MessagesUpToTheFirstMissingNumberTextCutNumberRefused) {
    const QString longo = QString(301, u'x');
    // SMS2 exists without the expected keys, so it counts as an empty entry; SMS4 is missing, so
    // SMS5 is not reached and three remain.
    const std::vector<MensagemSms> lista = carregarMensagensSms(ArquivoIni::deTexto(
        QStringLiteral("[SMS1]\ntelefone=1234567890123456789\nmensagem=") + longo +
        QStringLiteral("\n[SMS2]\noutra=1\n[SMS3]\ntelefone= (11) 9.9-9 "
                       "\nmensagem=3\n[SMS5]\ntelefone=5\nmensagem=5")));
    // Holds section numbers, counted from 1; only the 19-digit number of SMS1 is refused.
    QSet<int> recusados;
    for (size_t i = 0; i < lista.size(); ++i) {
        if (lista[i].telefoneRecusado) {
            recusados.insert(static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(lista.size(), 3U);
    EXPECT_EQ(recusados, QSet<int>{1});
    // Stops the test here if the size is wrong, because the lines below index the list.
    ASSERT_EQ(lista.size(), 3U);
    EXPECT_EQ(lista[0].mensagem, QString(300, u'x'));
    EXPECT_EQ(lista[1].telefone, QString());
    EXPECT_EQ(lista[1].mensagem, QString());
    EXPECT_EQ(lista[2].telefone, QStringLiteral("11999"));
}

TEST(CarregarSmsTest, TheModemTimeOutDefaultsToTenSeconds) {
    EXPECT_EQ(padraoConfiguracao(QStringLiteral("SMS_AT_TIMEOUT_MS")), QStringLiteral("10000"));
}

}  // namespace
