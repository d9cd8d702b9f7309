// A report whose pages are filled again when asked for: every page so filled
// is the page the whole fill makes (texts, places, bar codes, page numbers),
// whatever the bands do at page ends; and a fill that does not keep its
// pages does not keep their bar codes either.
#include "engine/paged_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/filler.h"
#include "motor_teste.h"

namespace {

using engine::Document;
using engine::ItemKind;

// EAN-13 codes with their check digit, all different.
QString ean13(int n) {
    const QString digitos = QStringLiteral("789%1").arg(n, 9, 10, QLatin1Char('0'));
    int soma = 0;
    for (int i = 0; i < 12; ++i) {
        soma += (digitos[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    return digitos + QString::number((10 - soma % 10) % 10);
}

engine::Dataset rotulos(int quantos) {
    std::vector<QStringList> registros;
    for (int i = 0; i < quantos; ++i) {
        // Every seventh description runs over three lines and stretches its band.
        const QString descricao = i % 7 == 3
                                      ? QStringLiteral("linha um linha dois linha três %1").arg(i)
                                      : QStringLiteral("produto %1").arg(i);
        registros.push_back({ean13(i), descricao});
    }
    return teste::dados(QStringLiteral("cds_x"), {QStringLiteral("codigo"), QStringLiteral("n")},
                        registros);
}

// What a page shows, bar codes by their bars rather than their index.
QStringList retrato(const Document& documento, const engine::Page& pagina) {
    QStringList itens;
    for (const engine::PageItem& item : pagina.items) {
        QString linha = QStringLiteral("%1 %2,%3 %4x%5 %6")
                            .arg(static_cast<int>(item.kind))
                            .arg(item.rect.x(), 0, 'f', 2)
                            .arg(item.rect.y(), 0, 'f', 2)
                            .arg(item.rect.width(), 0, 'f', 2)
                            .arg(item.rect.height(), 0, 'f', 2)
                            .arg(item.text);
        if (item.kind == ItemKind::Barcode) {
            for (const QRectF& barra : documento.barcodes.at(item.style).bars) {
                linha += QStringLiteral(" %1").arg(barra.x(), 0, 'f', 4);
            }
        } else if (item.kind == ItemKind::Text || item.kind == ItemKind::PageText) {
            linha +=
                QStringLiteral(" s%1").arg(documento.textStyles.at(item.style).font.toString());
        }
        itens.append(linha);
    }
    return itens;
}

TEST(PaginasRefeitasTest, EveryPageFilledAgainIsThePageOfTheWholeFill) {
    const struct {
        const char* caso;
        const char* corpo;
        int registros;
    } casos[] = {
        {"etiquetas em tres colunas",
         "<page size=\"100x100\" margins=\"10\" columns=\"3\" columnGap=\"5\"/>"
         "<detail connection=\"rds_x\" height=\"20\">"
         "<text x=\"0\" y=\"0\" width=\"23\" height=\"5\">$F{n}</text>"
         "<barcode x=\"0\" y=\"6\" width=\"23\" height=\"12\" type=\"auto\" value=\"$F{codigo}\"/>"
         "</detail>",
         70},
        {"titulo, cabecalho, rodape com pagina e resumo que muda de pagina",
         "<page size=\"100x100\" margins=\"10\"/>"
         "<title height=\"30\"><text x=\"0\" y=\"0\" width=\"80\" "
         "height=\"5\">Titulo</text></title>"
         "<pageHeader height=\"6\"><text x=\"0\" y=\"0\" width=\"80\" height=\"5\">"
         "$F{codigo}</text></pageHeader>"
         "<detail connection=\"rds_x\" height=\"8\">"
         "<text x=\"0\" y=\"0\" width=\"30\" height=\"5\" stretch=\"true\">$F{n}</text></detail>"
         "<summary height=\"60\"><text x=\"0\" y=\"0\" width=\"80\" height=\"5\">Fim</text>"
         "</summary>"
         "<pageFooter height=\"6\"><pageNumber x=\"0\" y=\"0\" width=\"80\" height=\"5\"/>"
         "<text x=\"0\" y=\"0\" width=\"40\" height=\"5\">$F{n}</text></pageFooter>",
         23},
        // Without details the summary starts under the page header and
        // flows from there: its bar code lands on the second page.
        {"resumo que continua nas paginas seguintes, codigo de barras na segunda",
         "<page size=\"100x100\" margins=\"10\"/>"
         "<pageHeader height=\"6\"><text x=\"0\" y=\"0\" width=\"80\" height=\"5\">"
         "Cabecalho</text></pageHeader>"
         "<summary height=\"75\">"
         "<text x=\"0\" y=\"0\" width=\"20\" height=\"5\" stretch=\"true\">$P{longo}</text>"
         "<barcode x=\"30\" y=\"60\" width=\"50\" height=\"15\" type=\"auto\" "
         "value=\"7891234567895\"/></summary>"
         "<pageFooter height=\"6\"><pageNumber x=\"0\" y=\"0\" width=\"80\" "
         "height=\"5\"/></pageFooter>",
         0},
        {"sem registros",
         "<page size=\"100x100\" margins=\"10\"/>"
         "<title height=\"30\"><text x=\"0\" y=\"0\" width=\"80\" height=\"5\">"
         "Titulo</text></title>"
         "<detail connection=\"rds_x\" height=\"8\">"
         "<text x=\"0\" y=\"0\" width=\"80\" height=\"5\">$F{n}</text></detail>",
         0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const engine::Dataset dataset = rotulos(caso.registros);
        engine::Connections conexoes;
        conexoes.publish(QStringLiteral("rds_x"), dataset);
        const engine::Template modelo = teste::modelo(QString::fromUtf8(caso.corpo));
        engine::Parameters parametros;
        parametros.set(QStringLiteral("longo"),
                       QStringLiteral("palavra ").repeated(150) + QStringLiteral("fim"));
        const Document inteiro = engine::fill(modelo, conexoes, parametros);
        const engine::PagedReport paginas(modelo, conexoes, parametros);

        ASSERT_EQ(paginas.pageCount(), inteiro.pageCount());
        if (caso.registros == 23) {
            ASSERT_EQ(teste::textos(inteiro, inteiro.pageCount() - 1).value(1),
                      QStringLiteral("Fim"))
                << "the summary opens a page of its own";
        }
        if (QString::fromUtf8(caso.caso).startsWith(QStringLiteral("resumo que continua"))) {
            ASSERT_GE(inteiro.pageCount(), 3);
            ASSERT_TRUE(std::any_of(
                inteiro.pages[1].items.begin(), inteiro.pages[1].items.end(),
                [](const engine::PageItem& item) { return item.kind == ItemKind::Barcode; }))
                << "the bar code flows onto the second page";
        }
        ASSERT_GE(paginas.pageCount(), 1);
        EXPECT_EQ(paginas.pageSize(), inteiro.pageSize);
        EXPECT_EQ(paginas.title(), inteiro.title);
        // Backwards, so no page leans on the one filled before it.
        for (int i = paginas.pageCount() - 1; i >= 0; --i) {
            const Document refeita = paginas.page(i);
            ASSERT_EQ(refeita.pageCount(), 1) << i;
            EXPECT_EQ(retrato(refeita, refeita.pages[0]), retrato(inteiro, inteiro.pages[i]))
                << "page " << i + 1;
        }
    }
}

// Hands each page over and counts the bar codes the document still holds.
class ContaCodigos final : public engine::PageSink {
  public:
    void pageFilled(engine::Document& documento, engine::Page& pagina, int) override {
        int naPagina = 0;
        for (const engine::PageItem& item : pagina.items) {
            if (item.kind == ItemKind::Barcode) {
                ++naPagina;
                EXPECT_LT(item.style, static_cast<int>(documento.barcodes.size()));
            }
        }
        porPagina.push_back(naPagina);
        guardados.push_back(documento.barcodes.size());
    }
    std::vector<int> porPagina;
    std::vector<size_t> guardados;
};

TEST(PaginasRefeitasTest, PagesNotKeptTakeTheirBarCodesWithThem) {
    const engine::Dataset dataset = rotulos(100);
    engine::Connections conexoes;
    conexoes.publish(QStringLiteral("rds_x"), dataset);
    Document documento;
    ContaCodigos contagem;
    const int paginas =
        engine::fill(teste::modelo(QStringLiteral(
                         "<page size=\"100x100\" margins=\"10\" columns=\"3\" columnGap=\"5\"/>"
                         "<detail connection=\"rds_x\" height=\"20\">"
                         "<barcode x=\"0\" y=\"0\" width=\"23\" height=\"15\" type=\"auto\" "
                         "value=\"$F{codigo}\"/>"
                         "</detail>")),
                     conexoes, engine::Parameters(), documento, contagem);
    ASSERT_EQ(paginas, 9);  // 12 labels a page
    // An EAN-13 is two bar sets, its bars and its longer guard bars. The
    // page's own, and those of the label that did not fit and opens the
    // next page.
    for (size_t i = 0; i < contagem.porPagina.size(); ++i) {
        EXPECT_EQ(contagem.porPagina[i], 2 * (i + 1 < contagem.porPagina.size() ? 12 : 4));
        EXPECT_LE(static_cast<int>(contagem.guardados[i]), contagem.porPagina[i] + 2) << i;
    }
    EXPECT_TRUE(documento.barcodes.empty());
}

}  // namespace
