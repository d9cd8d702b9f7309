#include <gtest/gtest.h>

#include <QTextDocument>

#include "viewer/pesquisa_texto.h"

TEST(PesquisaTextoTest, FindsAfterTheSelectionIgnoringCaseAndWraps) {
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("Total geral\nsubtotal\nTOTAL"));
    const QString valor = QStringLiteral("total");
    const struct {
        TrechoTexto selecao;
        int inicio;
    } casos[] = {
        {{0, 0}, 0},    // nothing selected: from the start
        {{5, 0}, 0},    // a caret without selection also starts at 0
        {{0, 5}, 15},   // after the first match, inside "subtotal"
        {{15, 5}, 21},  // the last one
        {{21, 5}, 0},   // wraps around
    };
    for (const auto& caso : casos) {
        const auto achado = acharPalavra(documento, valor, caso.selecao);
        ASSERT_TRUE(achado.has_value());
        EXPECT_EQ(achado->inicio, caso.inicio);
        EXPECT_EQ(achado->tamanho, 5);
    }
}

TEST(PesquisaTextoTest, MissingOrEmptyTextFindsNothing) {
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("uma palavra só"));
    EXPECT_FALSE(acharPalavra(documento, QStringLiteral("outra"), {4, 7}).has_value());
    EXPECT_FALSE(acharPalavra(documento, QString(), {}).has_value());
    const auto unica = acharPalavra(documento, QStringLiteral("SÓ"), {12, 2});
    ASSERT_TRUE(unica.has_value());  // the only match is found again after wrapping
    EXPECT_EQ(unica->inicio, 12);
}
