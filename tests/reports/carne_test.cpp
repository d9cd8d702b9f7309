// The real executable running CARNE in a scratch installation: the coupons
// it renders to argument 2, the request it keeps or deletes, its messages.
#include <gtest/gtest.h>

#include <QFile>

#include "documento_teste.h"
#include "support/programa.h"

namespace {

// Relative to the scratch installation, which is also the folder passed to executarPrograma.
const QString kPedido = QStringLiteral("dados/carne.ini");

// Builds one section whose customer, instalment and due month all carry the same number, so that
// coupons can be told apart in the PDF text. parcela(2) gives [Carne2], cod_cli=0002, "Cliente 2"
// and 10/2/2027. Above 12 the due date is no real date, yet the test with 120 sections still
// expects success.
QString parcela(int numero, const QString& extra = QString()) {
    return QStringLiteral(
               "[Carne%1]\ncod_cli=000%1\nnome_cli=Cliente %1\nparcela=%1\n"
               "n_parcela=12\nvencimento=10/%1/2027\nvalor=R$ 150,00\n")
               .arg(numero) +
           extra;
}

// Gives each test its own installation folder with the CARNE template in it; the tests write a
// request there, run the program and read back its output, its messages and the files left.
class CarneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        instalarModelo(pasta_, kModoCarne);
        // Made beforehand because a missing output folder is an error for the program, as the case
        // pasta_inexistente expects.
        pasta_.criarPasta(QStringLiteral("saida"));
    }
    ResultadoPrograma executar(const QStringList& argumentos) {
        return executarPrograma(pasta_.caminho(), argumentos);
    }
    ResultadoPrograma executar() {
        return executar({QStringLiteral("CARNE"), QString::fromUtf8(kModoCarne.pdf)});
    }
    QString pdf() const { return pasta_.caminho(QString::fromUtf8(kModoCarne.pdf)); }

    PastaTemporaria pasta_;
};

TEST_F(CarneTest, RendersTheCouponsWithAccentsToArgumentTwoOpensItAndDeletesTheRequest) {
    pasta_.gravarAnsi(
        kPedido,
        QStringLiteral("[EMPRESA]\nempresa=Mercadinho São João\nendereco=Rua Açaí, 45 - Centro\n"
                       "cidade=Belém - PA\ncep=66010-000\n"
                       "[Carne1]\ncod_cli=C-0042\nnome_cli=Conceição Araújo Simões\nparcela=3\n"
                       "n_parcela=12\nvencimento=15/março/2027\nvalor=R$ 1.250,00\n"
                       "juros=R$ 0,42 ao dia\nmulta=2% após o vencimento\n") +
            parcela(2));
    const ResultadoPrograma r = executar();

    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << qPrintable(r.saidaErro);
    // The path is expected just as it was given in argument 2, not as the full path that pdf()
    // returns.
    EXPECT_EQ(r.linhas(QStringLiteral("OPEN: ")), QStringList{QString::fromUtf8(kModoCarne.pdf)});
    EXPECT_FALSE(pasta_.existe(kPedido));
    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase still
    // matches when the extracted text spreads it out.
    const QString texto = textoPdf(pdf()).simplified();
    // The company's name, address and city are expected in capitals though the request has them in
    // mixed case, while the customer's name keeps its case. "Parcela 3/12" joins parcela and
    // n_parcela.
    for (const char* esperado :
         {"MERCADINHO SÃO JOÃO", "RUA AÇAÍ, 45 - CENTRO", "BELÉM - PA", "66010-000", "C-0042",
          "Conceição Araújo Simões", "Parcela 3/12", "15/março/2027", "R$ 1.250,00",
          "R$ 0,42 ao dia", "2% após o vencimento", "Parcela 2/12", "Cliente 2"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << qPrintable(texto);
    }
    EXPECT_EQ(paginasPdf(pdf()), 1);
}

// Reading stops at the first missing number: sections 1, 2, 3, 4, 6, 7 give four coupons, and 6
// and 7 are not printed. At three to a page, twelve coupons fill 4 pages and four need 2.
TEST_F(CarneTest, CouponsFollowTheNumberedSectionsThreeToAPage) {
    const struct {
        const char* nome;
        QList<int> secoes;
        int cupons;
        int paginas;
    } casos[] = {
        {"doze", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 4},
        {"sem_a_quinta", {1, 2, 3, 4, 6, 7}, 4, 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString pedido;
        for (const int numero : caso.secoes) {
            pedido += parcela(numero);
        }
        pasta_.gravarAnsi(kPedido, pedido);
        const ResultadoPrograma r = executar();
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        const QString texto = textoPdf(pdf());
        EXPECT_EQ(texto.count(QStringLiteral("CARNÊ DE PAGAMENTO")), caso.cupons);
        EXPECT_LT(texto.indexOf(QStringLiteral("Parcela 1/12")),
                  texto.indexOf(QStringLiteral("Parcela 2/12")));
        // "Cliente 6" is in both requests, so its absence from the second PDF shows that the
        // section after the gap was left out.
        EXPECT_EQ(texto.contains(QStringLiteral("Cliente 6")), caso.cupons >= 6);
        EXPECT_EQ(paginasPdf(pdf()), caso.paginas);
    }
}

// Section numbers of three digits must be found as well; 120 coupons at three to a page make 40
// pages.
TEST_F(CarneTest, HundredAndTwentyCouponsMakeFortyPages) {
    QString pedido = QStringLiteral("[EMPRESA]\nempresa=Loja\n");
    for (int i = 1; i <= 120; ++i) {
        pedido += parcela(i);
    }
    pasta_.gravarAnsi(kPedido, pedido);
    const ResultadoPrograma r = executar();
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_EQ(paginasPdf(pdf()), 40);
    EXPECT_EQ(textoPdf(pdf()).count(QStringLiteral("CARNÊ DE PAGAMENTO")), 120);
}

// Every failure shows the prefix and a reason, writes no PDF, opens nothing
// and keeps the request (the booklet is not lost with a failed render).
TEST_F(CarneTest, FailuresShowThePrefixAndKeepTheRequest) {
    const struct {
        const char* nome;
        bool comPedido;
        QStringList argumentos;
        const char* semModelo;  // template removed
        const char* trecho;     // in the message
    } casos[] = {
        {"sem_pedido", false, {"CARNE", "saida/c.pdf"}, nullptr, "Arquivo carne.ini nao existe"},
        {"sem_argumento_2", true, {"CARNE"}, nullptr, "argumento 2"},
        {"argumento_2_em_branco", true, {"CARNE", "  "}, nullptr, "argumento 2"},
        {"sem_modelo", true, {"CARNE", "saida/c.pdf"}, "dados/carne.xml", "carne.xml"},
        {"pasta_inexistente", true, {"CARNE", "nao_existe/c.pdf"}, nullptr, ""},
        {"pdf_e_uma_pasta", true, {"CARNE", "saida"}, nullptr, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Installed again for each case, since sem_modelo removes the template and the cases after
        // it need it.
        instalarModelo(pasta_, kModoCarne);
        if (caso.semModelo != nullptr) {
            QFile::remove(pasta_.caminho(QString::fromUtf8(caso.semModelo)));
        }
        // The case before may have kept its request, which would spoil sem_pedido.
        QFile::remove(pasta_.caminho(kPedido));
        if (caso.comPedido) {
            pasta_.gravarAnsi(kPedido, parcela(1));
        }
        const ResultadoPrograma r = executar(caso.argumentos);
        ASSERT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
        // ASSERT, because the lines below index mensagens[0] and an empty list must end the test
        // here.
        ASSERT_EQ(mensagens.size(), 1) << qPrintable(r.saidaErro);
        EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(kModoCarne.prefixo)))
            << qPrintable(mensagens[0]);
        EXPECT_TRUE(mensagens[0].contains(QString::fromUtf8(caso.trecho)))
            << qPrintable(mensagens[0]);
        EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
        // The request must be there exactly when the case wrote one: a failure neither deletes nor
        // creates it.
        EXPECT_EQ(pasta_.existe(kPedido), caso.comPedido);
        EXPECT_FALSE(pasta_.existe(QStringLiteral("saida/c.pdf")));
    }
}

TEST_F(CarneTest, EarlierPdfAtThePathIsReplaced) {
    pasta_.gravar(QString::fromUtf8(kModoCarne.pdf), "old pdf");
    pasta_.gravarAnsi(kPedido, parcela(1));
    const ResultadoPrograma r = executar();
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    // "%PDF-" is how a PDF file begins, so the old text is gone from the start of the file.
    EXPECT_TRUE(pasta_.ler(QString::fromUtf8(kModoCarne.pdf)).startsWith("%PDF-"));
}

// ".bmp" exactly is drawn as it is; any other name goes through the JPEG
// conversion into l.bmp, which stays; what cannot be converted prints no logo.
// The logo is drawn on every coupon of every page.
TEST_F(CarneTest, LogoInEachFormat) {
    // The count of 4 is one logo on each of the four coupons. LOGO.BMP holds a real bitmap, but
    // its capital letters send it to the JPEG conversion, which cannot read it, so it prints no
    // logo.
    const struct {
        const char* arquivo;
        const char* formato;
        int imagens;
        bool convertido;
    } casos[] = {
        {"dados/logo.bmp", "BMP", 4, false},         {"dados/logo.jpg", "JPEG", 4, true},
        {"dados/logo.png", "PNG", 0, false},         {"dados/LOGO.BMP", "BMP", 0, false},
        {"dados/nao_existe.jpg", nullptr, 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        // A conversion leaves l.bmp behind, and the copy from an earlier case would upset the
        // check at the end of this one.
        QFile::remove(pasta_.caminho(QStringLiteral("l.bmp")));
        // Without a format no file is written, which is how the path that does not exist is
        // tested.
        if (caso.formato != nullptr) {
            gravarLogo(pasta_.caminho(QString::fromUtf8(caso.arquivo)), caso.formato);
        }
        pasta_.gravarAnsi(
            kPedido,
            QStringLiteral("[LOGO]\nlogo_empresa=%1\n").arg(QString::fromUtf8(caso.arquivo)) +
                parcela(1) + parcela(2) + parcela(3) + parcela(4));  // two pages
        const ResultadoPrograma r = executar();
        // A logo that cannot be used is no failure: the coupons are still printed and the program
        // ends with 0.
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_EQ(imagensPdf(pdf()), caso.imagens);
        EXPECT_EQ(pasta_.existe(QStringLiteral("l.bmp")), caso.convertido);
    }
}

}  // namespace
