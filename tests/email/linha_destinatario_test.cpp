// The "Para: " line of the EMAIL waiting window: whole when it fits, else
// the local part loses its middle and the domain stays, always within the
// width.
#include "email/linha_destinatario.h"

#include <gtest/gtest.h>

#include <QFont>

namespace {

QFontMetrics metricas() {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(15);
    fonte.setBold(true);
    return QFontMetrics(fonte);
}

TEST(LinhaDestinatarioTest, KeepsLabelAndDomainOnOneLine) {
    const QFontMetrics m = metricas();
    const QString curto = QStringLiteral("a@loja.com.br");
    EXPECT_EQ(linhaDoDestinatario(curto, m, 400), QStringLiteral("Para: a@loja.com.br"));

    const QString longo = QStringLiteral("financeiro.matriz.sao.paulo@loja.com.br");
    for (const int largura : {500, 219, 180}) {
        SCOPED_TRACE(largura);
        const QString linha = linhaDoDestinatario(longo, m, largura);
        EXPECT_LE(m.horizontalAdvance(linha), largura);
        EXPECT_TRUE(linha.startsWith(QStringLiteral("Para: fi"))) << linha.toStdString();
        EXPECT_TRUE(linha.endsWith(QStringLiteral("o@loja.com.br"))) << linha.toStdString();
        EXPECT_EQ(linha.contains(QChar(0x2026)), largura < 500) << linha.toStdString();
    }
    // Not even the domain fits: the address loses its middle, still one line.
    const QString dominioLongo =
        QStringLiteral("x@supermercados-unidos-do-interior-paulista.com.br");
    const QString linha = linhaDoDestinatario(dominioLongo, m, 150);
    EXPECT_LE(m.horizontalAdvance(linha), 150);
    EXPECT_TRUE(linha.startsWith(QStringLiteral("Para: x"))) << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(QStringLiteral(".br"))) << linha.toStdString();
}

}  // namespace
