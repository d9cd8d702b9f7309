// Shrink-to-fit texts on the page model: a short value keeps its size, a long
// one shrinks, a longer one stops at the minimum size and is cut with an
// ellipsis, and keepLastLine keeps the last line (the city of an address).
#include <gtest/gtest.h>

#include "engine/filler.h"
#include "engine/units.h"
#include "motor_teste.h"

namespace {

using engine::Document;
using engine::ItemKind;

const QString kReticencias(QChar(0x2026));

// Fills a 40 x 8 mm shrinking box (10 pt, minimum 6 pt) with valor.
Document preencher(const QString& valor, const QString& atributos = {}) {
    const engine::Dataset dataset =
        teste::dados(QStringLiteral("cds_x"), {QStringLiteral("n")}, {{valor}});
    engine::Connections conexoes;
    conexoes.publish(QStringLiteral("rds_x"), dataset);
    return engine::fill(
        teste::modelo(QStringLiteral("<page margins=\"0\"/><detail connection=\"rds_x\" "
                                     "height=\"10\"><text x=\"0\" y=\"0\" width=\"40\" "
                                     "height=\"8\" size=\"10\" shrinkToFit=\"true\" "
                                     "minSize=\"6\" %1>$F{n}</text></detail>")
                          .arg(atributos)),
        conexoes, engine::Parameters());
}

// Font sizes (points) of the text items of page 1.
std::vector<double> tamanhos(const Document& documento) {
    std::vector<double> resultado;
    for (const auto& item : documento.pages.at(0).items) {
        if (item.kind == ItemKind::Text) {
            resultado.push_back(documento.textStyles[item.style].font.pixelSize() * 72.0 /
                                engine::kDotsPerInch);
        }
    }
    return resultado;
}

struct Caso {
    const char* descricao;
    QString valor;
    QString atributos;
    double tamanhoMaximo;  // points: every line at most this size...
    double tamanhoMinimo;  // ...and at least this one
    bool reticencias;      // the last line shown ends in "…"
};

TEST(AjusteTextoTest, ShrinksToFitThenStopsAtTheMinimumAndElides) {
    const QString longo = QStringLiteral("palavra ").repeated(10).trimmed();   // ~3 lines at 10 pt
    const QString enorme = QStringLiteral("palavra ").repeated(60).trimmed();  // too long at 6 pt
    const Caso casos[] = {
        {"short keeps its size", QStringLiteral("Curto"), {}, 10, 10, false},
        {"long shrinks", longo, {}, 9.5, 6, false},
        {"too long stops at the minimum and elides", enorme, {}, 6, 6, true},
        {"one line without wrap shrinks", QStringLiteral("Nome Bastante Comprido Mesmo"),
         QStringLiteral("wrap=\"false\""), 9.5, 6, false},
        {"one line without wrap elides at the minimum", enorme, QStringLiteral("wrap=\"false\""), 6,
         6, true},
    };
    for (const Caso& caso : casos) {
        const Document documento = preencher(caso.valor, caso.atributos);
        const std::vector<double> medidas = tamanhos(documento);
        const QStringList textos = teste::textos(documento, 0);
        ASSERT_FALSE(medidas.empty()) << caso.descricao;
        for (const double medida : medidas) {
            EXPECT_LE(medida, caso.tamanhoMaximo + 0.05) << caso.descricao;
            EXPECT_GE(medida, caso.tamanhoMinimo - 0.05) << caso.descricao;
        }
        EXPECT_EQ(textos.last().endsWith(kReticencias), caso.reticencias) << caso.descricao;
        // Every line lies inside the box.
        for (const auto& item : documento.pages.at(0).items) {
            EXPECT_LE(item.rect.right(), engine::mmToDots(40) + 1) << caso.descricao;
            EXPECT_LE(item.rect.bottom(), engine::mmToDots(8) + 1) << caso.descricao;
        }
        if (!caso.reticencias) {
            EXPECT_EQ(textos.join(u' '), caso.valor) << caso.descricao;
        }
    }
}

TEST(AjusteTextoTest, KeepLastLineCutsTheStreetAndKeepsTheCity) {
    const QString rua = QStringLiteral("Rua muito comprida ").repeated(12).trimmed();
    const QString cidade = QStringLiteral("14015-050 Ribeirão Preto - SP");
    const QStringList comCidade =
        teste::textos(preencher(rua + u'\r' + cidade, QStringLiteral("keepLastLine=\"true\"")), 0);
    ASSERT_GE(comCidade.size(), 2);
    EXPECT_EQ(comCidade.last(), cidade);
    EXPECT_TRUE(comCidade[comCidade.size() - 2].endsWith(kReticencias));

    // Without keepLastLine the lines that do not fit are the last ones.
    const QStringList semCidade = teste::textos(preencher(rua + u'\r' + cidade), 0);
    EXPECT_FALSE(semCidade.contains(cidade));
    EXPECT_TRUE(semCidade.last().endsWith(kReticencias));
}

TEST(AjusteTextoTest, ShrinkToFitAndStretchTogetherAreRefused) {
    EXPECT_ANY_THROW(teste::modelo(
        QStringLiteral("<detail connection=\"rds_x\" height=\"10\"><text x=\"0\" y=\"0\" "
                       "width=\"40\" height=\"8\" shrinkToFit=\"true\" stretch=\"true\">x</text>"
                       "</detail>")));
}

}  // namespace
