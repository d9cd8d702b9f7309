// Outside texts cut for logs and messages: short texts pass whole, long ones
// keep their start and say how much was left out, a surrogate pair is never
// split.
#include "base/texto_externo.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoExternoTest, LongTextsKeepTheirStartAndSayHowMuchWasLeftOut) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one pair of surrogates
    const struct {
        const char* caso;
        QString texto;
        qsizetype limite;
        QString esperado;
    } casos[] = {
        {"vazio", QString(), 5, QString()},
        {"no limite", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        {"um a mais", QStringLiteral("abcdef"), 5, QStringLiteral("abcde... (mais 1 caracteres)")},
        {"par no corte", QStringLiteral("abcd") + emoji + QStringLiteral("xyz"), 5,
         QStringLiteral("abcd... (mais 5 caracteres)")},
        {"par antes do corte", QStringLiteral("abc") + emoji + QStringLiteral("xyz"), 5,
         QStringLiteral("abc") + emoji + QStringLiteral("... (mais 3 caracteres)")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        EXPECT_EQ(encurtarTextoExterno(caso.texto, caso.limite), caso.esperado);
    }
}

TEST(TextoExternoTest, AMegabyteBecomesAFewHundredCharacters) {
    const QString megabyte(1024 * 1024, u'x');
    const QString curto = encurtarTextoExterno(megabyte);
    EXPECT_TRUE(curto.startsWith(QString(kLimiteTextoExterno, u'x')));
    EXPECT_TRUE(curto.endsWith(QStringLiteral("... (mais 1048276 caracteres)")));
    EXPECT_LT(curto.size(), 400);
}

}  // namespace
