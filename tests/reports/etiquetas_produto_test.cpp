// Product labels (COD_BARRA, COD_RED): the two line formats read in-process
// into their datasets, and the real executable driven through its preview
// by unattended commands: saving as PDF, lists that are odd or large, and
// the saved bars read back by a bar-code decoder. The preview window's own
// tests and its printing are in tests/ui.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include "documento_teste.h"
#include "reports/dtm_relato.h"
#include "reports/etiquetas_produto.h"
#include "support/programa.h"

namespace {

struct CasoLinha {
    const char* nome;
    const char* linha;
    const char* codigo;
    const char* descricao;
    const char* preco;  // COD_RED only
};

const CasoLinha kCodBarra[] = {
    {"codigo_e_descricao", "7891234567895   ARROZ TIPO 1 5KG", "7891234567895", "ARROZ TIPO 1 5KG",
     ""},
    {"so_dois_brancos_perde_a_letra", "7891234567895  ARROZ TIPO 1 5KG", "7891234567895",
     "RROZ TIPO 1 5KG", ""},
    {"linha_de_dez", "  12345678", "12345678", "", ""},
    {"vazia", "", "", "", ""},
    {"corta_depois_da_51", "123 x           DESCRICAO QUE PASSA DA COLUNA CINQUENTA E UM XYZ",
     "123 x", "DESCRICAO QUE PASSA DA COLUNA CINQU", ""},
    {"controles_aparados",
     "\t001\x01          \x02"
     "FEIJAO\x03",
     "001", "FEIJAO", ""},
};

const CasoLinha kCodRed[] = {
    {"tres_campos", "123;4,99;SABAO EM PO", "123", "SABAO EM PO", "4,99"},
    {"campo_vazio_nao_conta", "123;;SABAO EM PO", "123", "", "SABAO EM PO"},
    {"apostrofo_some", "123;4,99;CAIXA D'AGUA", "123", "CAIXA DAGUA", "4,99"},
    {"vazia", "", "", "", ""},
    {"corta_nas_larguras", "123456789012345678901234;1234567890123456789;x", "12345678901234567890",
     "x", "123456789012345"},
};

TEST(EtiquetasProdutoTest, CodBarraReadsFixedColumns) {
    QStringList linhas;
    for (const CasoLinha& caso : kCodBarra) {
        linhas.append(QString::fromLatin1(caso.linha));
    }
    engine::Dataset cds = dtm_relato::cds_cod_barra();
    carregarCodBarra(cds, linhas);
    ASSERT_EQ(cds.recordCount(), static_cast<int>(std::size(kCodBarra)));
    for (int i = 0; i < cds.recordCount(); ++i) {
        SCOPED_TRACE(kCodBarra[i].nome);
        EXPECT_EQ(cds.text(i, cds.fieldIndex(u"codigo")), QLatin1String(kCodBarra[i].codigo));
        EXPECT_EQ(cds.text(i, cds.fieldIndex(u"descricao")), QLatin1String(kCodBarra[i].descricao));
    }
}

TEST(EtiquetasProdutoTest, CodRedReadsSemicolonFields) {
    QStringList linhas;
    for (const CasoLinha& caso : kCodRed) {
        linhas.append(QString::fromLatin1(caso.linha));
    }
    engine::Dataset cds = dtm_relato::cds_cod_red();
    carregarCodRed(cds, linhas);
    ASSERT_EQ(cds.recordCount(), static_cast<int>(std::size(kCodRed)));
    for (int i = 0; i < cds.recordCount(); ++i) {
        SCOPED_TRACE(kCodRed[i].nome);
        EXPECT_EQ(cds.text(i, cds.fieldIndex(u"codigo")), QLatin1String(kCodRed[i].codigo));
        EXPECT_EQ(cds.text(i, cds.fieldIndex(u"preco")), QLatin1String(kCodRed[i].preco));
        EXPECT_EQ(cds.text(i, cds.fieldIndex(u"descricao")), QLatin1String(kCodRed[i].descricao));
    }
}

TEST(EtiquetasProdutoTest, EveryLineIsALabelEmptyOnesIncluded) {
    const struct {
        const char* texto;
        int linhas;
    } casos[] = {{"", 0}, {"\r\n", 1}, {"a\r\n\r\nb", 3}, {"a\r\nb\r\n", 2}, {"a\nb", 2}};
    for (const auto& caso : casos) {
        EXPECT_EQ(linhasDaLista(QString::fromLatin1(caso.texto)).size(), caso.linhas) << caso.texto;
    }
}

// One label mode as the end-to-end tests see it.
struct ModoEtiqueta {
    const char* modo;
    const char* modelo;
    const char* prefixo;
    const char* linha;   // one label of the mode
    QStringList textos;  // what that label shows in the PDF
};

const ModoEtiqueta kModos[] = {
    {"COD_BARRA",
     "cod_barr.xml",
     "Problemas ao gerar as etiquetas. ",
     "7891234567895   ARROZ TIPO 1 5KG",
     {"ARROZ TIPO 1 5KG", "7 891234 567895"}},  // the EAN-13's digits in their groups
    {"COD_RED",
     "cod_red.xml",
     "Probelmas ao gerar as etiquetas. ",
     "123;4,99;SABÃO EM PÓ",
     {"SABÃO EM PÓ", "4,99", "123"}},
};

class EtiquetaTest : public ::testing::TestWithParam<const ModoEtiqueta*> {
  protected:
    void SetUp() override {
        const ModoDocumento documento{modo().modo, "dados/etiqueta.txt", modo().modelo, "", ""};
        instalarModelo(pasta_, documento);
    }
    const ModoEtiqueta& modo() const { return *GetParam(); }
    QString lista() const { return pasta_.caminho(QStringLiteral("dados/etiqueta.txt")); }
    // n labels of the mode, an empty line between every pair.
    void gravarLista(int n) const {
        QStringList linhas;
        for (int i = 0; i < n; ++i) {
            linhas.append(QString::fromUtf8(modo().linha));
        }
        pasta_.gravarAnsi(QStringLiteral("dados/etiqueta.txt"), linhas.join(u'\n') + u'\n');
    }
    OpcoesPrograma opcoes(QList<PassoRoteiro> roteiro) const {
        OpcoesPrograma o;
        o.pasta = pasta_.caminho();
        o.argumentos = {QLatin1String(modo().modo)};
        o.roteiro = std::move(roteiro);
        o.limiteMs = 120000;
        return o;
    }

    PastaTemporaria pasta_;
};

TEST_P(EtiquetaTest, PreviewSavesPdfAndTheListGoesWhenItCloses) {
    gravarLista(3);
    const QString pdf = pasta_.caminho(QStringLiteral("saida.pdf"));
    const ResultadoPrograma r = executarPrograma(opcoes({
        {QStringLiteral("WINDOW: preview"), QStringLiteral("state preview")},
        {QString(), QStringLiteral("click actSalvarPdf")},
        {QStringLiteral("DIALOG: save Salvar como suggested="), QStringLiteral("answer ") + pdf},
        {QString(), QStringLiteral("close")},
    }));
    ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
    EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("ERR: ")).isEmpty()) << qPrintable(r.saidaErro);
    ASSERT_EQ(r.linhas(QStringLiteral("WINDOW: preview ")).size(), 1);
    EXPECT_TRUE(r.linhas(QStringLiteral("WINDOW: preview ")).first().endsWith(" pages=1"));
    EXPECT_EQ(r.linhas(QStringLiteral("STATE: ")),
              QStringList{QStringLiteral("preview\tvisible=1\tenabled=1\tfocus=0\ttitle=Report "
                                         "Preview\tpages=1\tpage=1\tzoom=100")});
    const QString texto = textoPdf(pdf).simplified();
    for (const QString& esperado : modo().textos) {
        EXPECT_EQ(texto.count(esperado), 3) << qPrintable(esperado) << "\n" << qPrintable(texto);
    }
    EXPECT_FALSE(QFileInfo::exists(lista()));
}

TEST_P(EtiquetaTest, NoListSaysSoAndEnds) {
    const ResultadoPrograma r = executarPrograma(pasta_.caminho(), {QLatin1String(modo().modo)});
    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(
        r.linhas(QStringLiteral("MSG: ")),
        QStringList{QStringLiteral("Não existe lista de etiquetas. Crie o arquivo novamente")});
    EXPECT_TRUE(r.linhas(QStringLiteral("WINDOW: preview")).isEmpty());
}

TEST_P(EtiquetaTest, MissingTemplateShowsThePrefixAndKeepsTheList) {
    gravarLista(1);
    QFile::remove(pasta_.caminho(QStringLiteral("dados/") + QLatin1String(modo().modelo)));
    const ResultadoPrograma r = executarPrograma(pasta_.caminho(), {QLatin1String(modo().modo)});
    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 1);
    ASSERT_EQ(r.linhas(QStringLiteral("MSG: ")).size(), 1);
    EXPECT_TRUE(
        r.linhas(QStringLiteral("MSG: ")).first().startsWith(QString::fromUtf8(modo().prefixo)));
    EXPECT_TRUE(QFileInfo::exists(lista()));
}

const char kComNulos[] = "12\0003;4,\0009;SA\000BAO\r\n\0\r\n";

// Lists that are odd or large: the run works (preview, then end) or fails
// with the prefix, never crashes, and the list goes only after a clean close.
TEST_P(EtiquetaTest, OddListsWorkOrFailCleanly) {
    const struct {
        const char* nome;
        QByteArray bytes;
        int paginas;
    } casos[] = {
        {"linha_de_1_MB", QByteArray(1 << 20, 'x') + ";1;2\r\nfim\r\n", 1},
        {"bytes_nulos", QByteArray(kComNulos, sizeof kComNulos - 1), 1},
        {"cem_mil_linhas", QByteArray("789123;1,00;ITEM\r\n").repeated(100000), 3031},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        pasta_.gravar(QStringLiteral("dados/etiqueta.txt"), caso.bytes);
        const ResultadoPrograma r = executarPrograma(
            opcoes({{QStringLiteral("WINDOW: preview"), QStringLiteral("close")}}));
        ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro.left(2000));
        EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro.left(2000));
        EXPECT_EQ(r.linhas(QStringLiteral("WINDOW: preview ")).value(0).section(u' ', -1),
                  QStringLiteral("pages=%1").arg(caso.paginas));
        EXPECT_FALSE(QFileInfo::exists(lista()));
    }
}

// Label i of the saved sheet (3 x 11 labels of 63.5 x 25.4 mm, 2.5 mm
// between columns, margins 7.2 and 8.75 mm) in a page rasterised at dpi.
QRect etiquetaNaPagina(int i, int dpi) {
    const auto px = [dpi](double mm) { return qRound(mm / 25.4 * dpi); };
    const double x = 7.2 + (i % 3) * 66.0;
    const double y = 8.75 + (i / 3) * 25.4;
    return QRect(px(x), px(y), px(63.5), px(25.4));
}

int pontosEscuros(const QImage& imagem) {
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            escuros += qGray(imagem.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return escuros;
}

// The bars of every label read back from the saved PDF by a decoder, as the
// shop's scanner reads them: each carries exactly its code (no check digit
// computed or appended), and a label without a code draws no bars.
TEST(CodigoDeBarrasTest, EachLabelDecodesToExactlyItsCode) {
    const char* codigos[] = {
        "7891234567895",    // 13 digits, valid check digit: EAN-13
        "7891234567890",    // 13 digits, wrong check digit
        "036000291452",     // 12 digits, valid UPC check digit: UPC-A
        "789100010012",     // 12 digits, no valid UPC-A
        "96385074",         // 8 digits, valid check digit: EAN-8
        "2000123",          // 7 digits, an in-house code
        "ARZ5KG-T1",        // alphanumeric
        "CX 12 UN",         // inner blanks
        "PROD-000123-XYZ",  // 15 characters, the whole field
        "",                 // no code
    };
    PastaTemporaria pasta;
    instalarModelo(pasta, QStringLiteral("cod_barr.xml"));
    QStringList linhas;
    for (const char* codigo : codigos) {
        linhas.append(
            QStringLiteral("%1 PRODUTO %2").arg(QLatin1String(codigo), -15).arg(linhas.size() + 1));
    }
    pasta.gravarAnsi(QStringLiteral("dados/etiqueta.txt"), linhas.join(QStringLiteral("\r\n")));
    const QString pdf = pasta.caminho(QStringLiteral("etiquetas.pdf"));
    OpcoesPrograma o;
    o.pasta = pasta.caminho();
    o.argumentos = {QStringLiteral("COD_BARRA")};
    o.roteiro = {{QStringLiteral("WINDOW: preview"), QStringLiteral("click actSalvarPdf")},
                 {QStringLiteral("DIALOG: save"), QStringLiteral("answer ") + pdf},
                 {QString(), QStringLiteral("close")}};
    const ResultadoPrograma r = executarPrograma(o);
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    const int dpi = 300;
    const QImage pagina = paginaPdf(pdf, 1, dpi);
    ASSERT_FALSE(pagina.isNull());
    for (int i = 0; i < static_cast<int>(std::size(codigos)); ++i) {
        SCOPED_TRACE(codigos[i]);
        const QImage etiqueta = pagina.copy(etiquetaNaPagina(i, dpi));
        const QStringList lidos = codigosDeBarras(etiqueta);
        if (*codigos[i] == '\0') {
            EXPECT_TRUE(lidos.isEmpty()) << qPrintable(lidos.join(u'|'));
            // below the description: nothing drawn
            EXPECT_EQ(pontosEscuros(etiqueta.copy(0, etiqueta.height() / 3, etiqueta.width(),
                                                  etiqueta.height() * 2 / 3)),
                      0);
            continue;
        }
        EXPECT_EQ(lidos, QStringList{QLatin1String(codigos[i])});
    }
}

INSTANTIATE_TEST_SUITE_P(Modos, EtiquetaTest, ::testing::Values(&kModos[0], &kModos[1]),
                         [](const auto& info) { return std::string(info.param->modo); });

}  // namespace
