// The PDF search's pure parts: where a text occurs in a page's text, and
// the context an entry of the search list shows around each hit.
#include "viewer/pesquisa_pdf.h"

#include <gtest/gtest.h>

namespace {

TEST(PesquisaPdfTest, PositionsIgnoreLetterCaseAndDoNotOverlap) {
    EXPECT_EQ(posicoesNoTexto(QString::fromUtf8("Pão PÃO pão"), QString::fromUtf8("pÃo")),
              (QList<qsizetype>{0, 4, 8}));
    EXPECT_EQ(posicoesNoTexto(QStringLiteral("aaaaa"), QStringLiteral("aa")),
              (QList<qsizetype>{0, 2}));
    EXPECT_TRUE(posicoesNoTexto(QStringLiteral("abc"), QString()).isEmpty());
    EXPECT_TRUE(posicoesNoTexto(QStringLiteral("abc"), QStringLiteral("x")).isEmpty());
}

TEST(PesquisaPdfTest, ContextIsTheHitsOwnLineCutAtWords) {
    const struct {
        const char* pagina;
        const char* valor;
        const char* antes;
        const char* texto;
        const char* depois;
    } casos[] = {
        // the hit as written, the words around it
        {"segunda VENDA: pão\r\n", "venda", "segunda ", "VENDA", ": pão"},
        // a hit at a page's start or a line's start: nothing of another line
        {"Cliente: JOAO\r\nTOTAL 1.234,00", "cliente", "", "Cliente", ": JOAO"},
        {"TOTAL 1.234,00\r\nCliente: JOAO", "cliente", "", "Cliente", ": JOAO"},
        {"TOTAL 1.234,00\nCAFE", "cafe", "", "CAFE", ""},
        // a report's padded columns show as single blanks
        {"CAFÉ          12,50    1 UN", "café", "", "CAFÉ", " 12,50 1 UN"},
        // a long line: a few words each side, cut at a word
        {"um dois tres quatro cinco seis sete oito nove dez ALVO onze doze treze quatorze "
         "quinze dezesseis dezessete",
         "alvo", "…cinco seis sete oito nove dez ", "ALVO", " onze doze treze quatorze…"},
        // a hit inside a word
        {"PROMOCAO DE VERAO", "moca", "PRO", "MOCA", "O DE VERAO"},
    };
    for (const auto& caso : casos) {
        const QString pagina = QString::fromUtf8(caso.pagina);
        const QString valor = QString::fromUtf8(caso.valor);
        const QList<qsizetype> posicoes = posicoesNoTexto(pagina, valor);
        ASSERT_EQ(posicoes.size(), 1) << caso.pagina;
        const ContextoAchado contexto = contextoDoAchado(pagina, posicoes[0], valor.size());
        EXPECT_EQ(contexto.antes, QString::fromUtf8(caso.antes)) << caso.pagina;
        EXPECT_EQ(contexto.texto, QString::fromUtf8(caso.texto)) << caso.pagina;
        EXPECT_EQ(contexto.depois, QString::fromUtf8(caso.depois)) << caso.pagina;
    }
}

}  // namespace
