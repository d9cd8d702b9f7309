// What a failed send records of the modem's last answer.
#include <gtest/gtest.h>

#include "sms/envio_sms.h"

namespace {

TEST(EnvioSmsTest, LastAnswerCutAtCmsAndKeptOnOneLine) {
    struct Caso {
        const char* resposta;
        const char* parte;
    };
    const Caso casos[] = {
        {"\r\n+CMS ERROR: 500\r\n", "CMS ERROR: 500"},
        {"AT+CMGS\r\r\n+CMS ERROR: 38\r\nCMS again", "CMS ERROR: 38 CMS again"},
        {"\r\nERROR\r\n", "ERROR"},
        {"\r\n+CREG: 0,2\r\n\r\nOK\r\n", "+CREG: 0,2 OK"},
        {"+cms error: 1", "+cms error: 1"},  // the search is case-sensitive
        {"", ""},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(parteDaResposta(QString::fromLatin1(caso.resposta)),
                  QString::fromLatin1(caso.parte))
            << caso.resposta;
    }
}

}  // namespace
