// The real executable running PROMOCAO (plain and PROCON) in a scratch
// installation: the posters of each size, the formatting of the plain
// prices, the logo, and what happens without a usable request.
#include <gtest/gtest.h>

#include <QFile>

#include "documento_teste.h"
#include "support/programa.h"

namespace {

// Runs the report program as a separate process in its PROMOCAO mode and judges it from outside.
// Each test writes an ANSI request into a scratch folder that already holds the layouts, runs the
// program there, then checks the exit code, the MSG and OPEN lines it printed, and the PDF it
// left. GoogleTest builds a new fixture for each test, so tests do not share a folder. The cases
// looped over inside one test do share it, so a case that needs a file absent or stale has to
// arrange that before its run.
const QString kPedido = QStringLiteral("dados/promocao.ini");
const QString kPdf = QStringLiteral("dados/promocao.pdf");

class PromocaoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Six layouts in all: "p" gives promocao_p.xml and promocao_procon_p.xml, and so on. The
        // rendering failure test depends on promocao_g.xml being put here, since it provokes its
        // error by deleting it.
        for (const char* tamanho : {"p", "m", "g"}) {
            instalarModelo(pasta_, QStringLiteral("promocao_%1.xml").arg(QLatin1String(tamanho)));
            instalarModelo(pasta_,
                           QStringLiteral("promocao_procon_%1.xml").arg(QLatin1String(tamanho)));
        }
    }
    ResultadoPrograma executar(const QStringList& argumentos = {QStringLiteral("PROMOCAO")}) {
        return executarPrograma(pasta_.caminho(), argumentos);
    }
    ResultadoPrograma executarProcon() {
        return executar({QStringLiteral("PROMOCAO"), QStringLiteral("PROCON")});
    }
    // The simplified text has each run of blanks and line breaks reduced to one space, so an
    // expected phrase still matches where the poster wraps it. Each call extracts the PDF again.
    QString texto() const { return textoPdf(pasta_.caminho(kPdf)).simplified(); }
    int paginas() const { return paginasPdf(pasta_.caminho(kPdf)); }
    // Ended without a message and opened the PDF.
    static void esperarSucesso(const ResultadoPrograma& r) {
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << qPrintable(r.saidaErro);
        // Comparing the whole list demands exactly one OPEN line, with the path relative to the
        // installation folder.
        EXPECT_EQ(r.linhas(QStringLiteral("OPEN: ")), QStringList{kPdf});
    }

    PastaTemporaria pasta_;
};

// The product sections are appended after the substitutions, so no percent sign in them can be
// taken for a placeholder. The default quantity of 1 suits tests with a single [PRODUTO1].
QString pedido(const QString& tipo, const QString& produtos, int quantidade = 1) {
    return QStringLiteral("[QUANTIDADE]\nquantidade=%1\n[PARAMETROS]\ntipo=%2\n")
               .arg(quantidade)
               .arg(tipo) +
           produtos;
}

TEST_F(PromocaoTest, PlainPosterShowsEveryFieldWithAccents) {
    // The accents pass through the ANSI file and must come out intact in the PDF. The instalment
    // keys are present but blank, which keeps the former price in its "De: R$" form.
    pasta_.gravarAnsi(kPedido,
                      pedido(QStringLiteral("G"),
                             QStringLiteral("[PRODUTO1]\ncodigo=78910\ndescricao=Pão de açúcar "
                                            "integral fatiado família 500g\npreco_ant=12,90\n"
                                            "preco_atu=9,99\nun=PÇ\nprazo=sem juros no cartão\n"
                                            "qtd_parc=\nvalor_parc=\ndesconto=22\n")));
    const ResultadoPrograma r = executar();
    esperarSucesso(r);
    // A successful run consumes its request; a failed rendering leaves it in place.
    EXPECT_FALSE(pasta_.existe(kPedido));
    for (const char* esperado :
         {"Pão de açúcar integral fatiado família 500g", "De: R$ 12,90", "9,99", "por PÇ",
          "sem juros no cartão", "Desc.: 22%", "Cód. 78910", "OFERTA"}) {
        EXPECT_TRUE(texto().contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                   << qPrintable(texto());
    }
    EXPECT_TRUE(r.saidaErro.contains(QStringLiteral("Gerando página 1")))
        << qPrintable(r.saidaErro);
}

// The plain reader's formatting of the former price and the discount.
TEST_F(PromocaoTest, FormerPriceAndDiscountFormatting) {
    // With instalments the "De: R$" label goes and "3x de R$ 10,00" appears. Values that are blank
    // or only spaces drop their labels too. The fifteen-digit discount must show at least its
    // first twelve digits, with no percent sign right after the twelfth.
    const struct {
        const char* nome;
        const char* produto;
        QStringList presentes;
        QStringList ausentes;
    } casos[] = {
        {"sem_parcelas", "preco_ant=10,00\ndesconto=15\n", {"De: R$ 10,00", "Desc.: 15%"}, {}},
        {"com_parcelas",
         "preco_ant=10,00\nqtd_parc=3\nvalor_parc=10,00\n",
         {"10,00", "3x de R$ 10,00"},
         {"De: R$"}},
        {"em_branco",
         "preco_ant=  \ndesconto=\npreco_atu=5,00\n",
         {"5,00"},
         {"De:", "Desc.:", "%"}},
        {"desconto_longo", "desconto=123456789012345\n", {"Desc.: 123456789012"}, {"3456789012%"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        pasta_.gravarAnsi(kPedido,
                          pedido(QStringLiteral("P"),
                                 QStringLiteral("[PRODUTO1]\n") + QString::fromUtf8(caso.produto)));
        esperarSucesso(executar());
        // Extracted once, so that all the checks of a case look at the same text.
        const QString t = texto();
        for (const QString& presente : caso.presentes) {
            EXPECT_TRUE(t.contains(presente)) << qPrintable(presente) << "\n" << qPrintable(t);
        }
        for (const QString& ausente : caso.ausentes) {
            EXPECT_FALSE(t.contains(ausente)) << qPrintable(ausente) << "\n" << qPrintable(t);
        }
    }
}

// A hundred posters in each size and variant: four, two or one a page.
TEST_F(PromocaoTest, HundredPostersInEachSize) {
    // The page counts are 100/4, 100/2 and 100/1. The lower-case "m" also shows that the size is
    // accepted in either case.
    const struct {
        const char* tipo;
        int paginas;
    } casos[] = {{"P", 25}, {"m", 50}, {"G", 100}};
    QString produtos;
    for (int i = 1; i <= 100; ++i) {
        // The section number is plain and the one in the description is padded to three digits:
        // for 7, [PRODUTO7] holds "Produto número 007". Every description therefore has the same
        // length.
        produtos += QStringLiteral(
                        "[PRODUTO%1]\ndescricao=Produto número %2 com descrição longa "
                        "de 53 letras\npreco_atu=1.299,90\npreco_prazo=1.399,90\n"
                        "parcelas=10\njuros=1,99% a.m.\n")
                        .arg(i)
                        .arg(i, 3, 10, QLatin1Char('0'));
    }
    for (const auto& caso : casos) {
        for (const bool procon : {false, true}) {
            SCOPED_TRACE(std::string(caso.tipo) + (procon ? " procon" : ""));
            pasta_.gravarAnsi(kPedido, pedido(QString::fromUtf8(caso.tipo), produtos, 100));
            const ResultadoPrograma r = procon ? executarProcon() : executar();
            esperarSucesso(r);
            EXPECT_EQ(paginas(), caso.paginas);
            const QString t = texto();
            // side by side posters share the lines of the text: count the first words
            EXPECT_EQ(t.count(QStringLiteral("Produto número")), 100);
            EXPECT_TRUE(t.contains(QStringLiteral("Produto número 100")));
            // The caption must appear in the PROCON run and be absent from the plain one;
            // comparing with the flag checks both directions.
            EXPECT_EQ(t.contains(QStringLiteral("NÚMERO DE PARCELAS")), procon);
        }
    }
}

// PROCON is chosen by argument 2 upper-cased but not trimmed.
TEST_F(PromocaoTest, ArgumentTwoChoosesTheVariant) {
    // An argument that does not select PROCON is no error: "PROCON " and the empty string still
    // produce a plain poster and exit normally.
    const struct {
        const char* argumento;
        bool procon;
    } casos[] = {{"PROCON", true}, {"procon", true}, {"PROCON ", false}, {"", false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumento);
        pasta_.gravarAnsi(kPedido,
                          pedido(QStringLiteral("M"), QStringLiteral("[PRODUTO1]\npreco_atu=7,00\n"
                                                                     "preco_prazo=8,00\n")));
        esperarSucesso(executar({QStringLiteral("PROMOCAO"), QString::fromUtf8(caso.argumento)}));
        // This caption serves as the mark of the PROCON layout.
        EXPECT_EQ(texto().contains(QStringLiteral("PREÇO À VISTA")), caso.procon);
    }
}

// Without a size to render there is no PDF, and nothing is opened.
TEST_F(PromocaoTest, NoPosterWithoutARequestOrAKnownSize) {
    // A quantity that is not a number, a missing quantity and an unknown size all end the same
    // way. A "P" followed by a blank inside quotes does not count as size P.
    const struct {
        const char* nome;
        const char* pedido;  // nullptr: no request
    } casos[] = {
        {"sem_pedido", nullptr},
        {"quantidade_invalida", "[QUANTIDADE]\nquantidade=dez\n[PARAMETROS]\ntipo=P\n"},
        {"sem_quantidade", "[PARAMETROS]\ntipo=P\n"},
        {"tamanho_GG", "[QUANTIDADE]\nquantidade=1\n[PARAMETROS]\ntipo=GG\n"},
        {"tamanho_com_espaco", "[QUANTIDADE]\nquantidade=1\n[PARAMETROS]\ntipo=\"P \"\n"},
    };
    for (const bool procon : {false, true}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (procon ? " procon" : ""));
            // An old PDF is planted so that its absence after the run proves the program removed
            // it, rather than merely not writing a new one.
            pasta_.gravar(kPdf, "antigo");
            // The case without a request relies on the previous run having consumed its own file,
            // which the last check of each round confirms.
            if (caso.pedido != nullptr) {
                pasta_.gravarAnsi(kPedido, QString::fromUtf8(caso.pedido));
            }
            const ResultadoPrograma r = procon ? executarProcon() : executar();
            ASSERT_TRUE(r.terminou);
            EXPECT_EQ(r.codigoSaida, 0);
            // The run ends quietly: exit code 0, no message and nothing opened.
            EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << qPrintable(r.saidaErro);
            EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
            EXPECT_FALSE(pasta_.existe(kPdf));
            EXPECT_FALSE(pasta_.existe(kPedido));
        }
    }
}

TEST_F(PromocaoTest, ZeroOrTooManyPostersStillRender) {
    // Unlike "dez", which gives no PDF, a quantity of 0, the hexadecimal "$2" and 200000 all count
    // as usable. None of these requests has a product section.
    const struct {
        const char* nome;
        const char* pedido;
    } casos[] = {
        {"quantidade_zero", "[QUANTIDADE]\nquantidade=0\n[PARAMETROS]\ntipo=p\n"},
        {"hexadecimal", "[QUANTIDADE]\nquantidade=$2\n[PARAMETROS]\ntipo=p\n"},
        {"quantidade_excessiva", "[QUANTIDADE]\nquantidade=200000\n[PARAMETROS]\ntipo=p\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        pasta_.gravarAnsi(kPedido, QString::fromUtf8(caso.pedido));
        esperarSucesso(executar());
        // Only the existence of a page is required; the exact count for these quantities is left
        // open.
        EXPECT_GE(paginas(), 1);
    }
}

// A failed rendering is not the job's: the waiting window shows the error
// and stays open; the request stays for the next try.
TEST_F(PromocaoTest, RenderingFailureLeavesTheWindowOpenAndKeepsTheRequest) {
    // Without the layout that SetUp installed, a size G poster cannot be rendered.
    QFile::remove(pasta_.caminho(QStringLiteral("dados/promocao_g.xml")));
    pasta_.gravarAnsi(kPedido, pedido(QStringLiteral("G"), QStringLiteral("[PRODUTO1]\n")));
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta_.caminho();
    opcoes.argumentos = QStringList{QStringLiteral("PROMOCAO")};
    // The window stays open after the error, so the run is given a line to wait for instead of the
    // program's own exit.
    opcoes.esperarLinha = QStringLiteral("WINDOW: frm_relato");
    const ResultadoPrograma r = executarPrograma(opcoes);

    EXPECT_TRUE(r.encerradoPeloTeste) << qPrintable(r.saidaErro);
    const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
    ASSERT_EQ(mensagens.size(), 1) << qPrintable(r.saidaErro);
    // The message has to name the missing layout, so that the user can tell what to restore.
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("promocao_g.xml")))
        << qPrintable(mensagens[0]);
    EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
    EXPECT_TRUE(pasta_.existe(kPedido));
}

// The plain posters take the logo's bytes as they are; PROCON converts
// anything not named .BMP (any case) into l.bmp first.
TEST_F(PromocaoTest, LogoInEachFormat) {
    const struct {
        const char* arquivo;
        const char* formato;
        bool procon;
        bool convertido;  // l.bmp written
    } casos[] = {
        {"dados/logo.jpg", "JPEG", false, false}, {"dados/logo.png", "PNG", false, false},
        {"dados/logo.bmp", "BMP", false, false},  {"dados/logo.jpg", "JPEG", true, true},
        {"dados/LOGO.BMP", "BMP", true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.arquivo) + (caso.procon ? " procon" : ""));
        // An l.bmp from an earlier case would spoil the check below: the PROCON JPEG case writes
        // one, and the LOGO.BMP case after it expects none.
        QFile::remove(pasta_.caminho(QStringLiteral("l.bmp")));
        gravarLogo(pasta_.caminho(QString::fromUtf8(caso.arquivo)), caso.formato);
        pasta_.gravarAnsi(kPedido,
                          pedido(QStringLiteral("P"), QStringLiteral("[PRODUTO1]\n[LOGO]\n"
                                                                     "logo_empresa=%1\n")
                                                          .arg(QString::fromUtf8(caso.arquivo))));
        esperarSucesso(caso.procon ? executarProcon() : executar());
        // Converted or not, the logo must end up in the PDF as its single image.
        EXPECT_EQ(imagensPdf(pasta_.caminho(kPdf)), 1);
        EXPECT_EQ(pasta_.existe(QStringLiteral("l.bmp")), caso.convertido);
    }
}

}  // namespace
