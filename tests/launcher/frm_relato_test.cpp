#include "launcher/frm_relato.h"

#include <gtest/gtest.h>

// A recipient wider than the waiting window is cut at its end with "…";
// texts that fit, or wrap at blanks, stay as they are.
TEST(FrmRelatoTest, WordsWiderThanTheLabelAreCutAtTheirEnd) {
    ContextoJob contexto;
    Tfrm_relato janela(contexto);
    const QString curto = QStringLiteral("Aguarde enviando email ...\rPara: cliente@example.com");
    janela.definirAguarde(curto);
    EXPECT_EQ(janela.textoAguarde(), curto);

    const QString longo = QStringLiteral("departamento.financeiro.contas.a.receber@") +
                          QStringLiteral("distribuidora-de-materiais-de-construcao.com.br");
    janela.definirAguarde(QStringLiteral("Aguarde enviando email ...\rPara: ") + longo);
    const QString mostrado = janela.textoAguarde();
    EXPECT_TRUE(mostrado.startsWith(QStringLiteral("Aguarde enviando email ...\rPara: depart")))
        << mostrado.toStdString();
    EXPECT_TRUE(mostrado.endsWith(QChar(0x2026))) << mostrado.toStdString();
    EXPECT_LT(mostrado.size(), 34 + longo.size());
}
