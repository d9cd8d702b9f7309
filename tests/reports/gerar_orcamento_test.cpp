// The real executable running ORCAMENTO in a scratch installation: which
// template it picks, what the PDF shows, what it does after rendering
// (open, e-mail to a local SMTP server, nothing), and both failure paths
// with what they keep and delete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../email/mensagem_lida.h"
#include "../email/servidor_smtp_teste.h"
#include "common/texto_ansi.h"
#include "documento_teste.h"
#include "support/programa.h"

namespace {

// Path of the request inside the scratch folder. A successful run deletes this file, and so do a
// failed render and a failed e-mail, so loops that start the program several times write it again
// before each run.
const QString kPedido = QStringLiteral("dados/orcam.ini");
// The templates SetUp installs. ArgumentsChooseTheTemplate overwrites the same list with marker
// templates, so a template added to the program must be added here before a test can select it.
const char* const kModelos[] = {"orcamento.xml",     "orcamento2.xml", "orcamento2-1.xml",
                                "orcamento2-2.xml",  "orc_razao.xml",  "orcamento_img.xml",
                                "orcamento_img2.xml"};

// Request sections that do not depend on the items. It has no [QUANTIDADE], so used alone it is a
// request whose item count is absent, which GeneralFailureKeepsTheRequest relies on. The text ends
// with a line break so that callers can append further sections directly. Many values are compared
// literally with the PDF text in EveryTemplateShowsTheWholeQuoteOnEveryPage, so a change here
// needs the same change there.
QString cabecalho() {
    return QStringLiteral(
        "[EMITENTE]\nnome=Casa São Jorge Materiais de Construção Ltda\ncnpj=12.345.678/0001-90\n"
        "ie=153.222.333\nendereco=Av. Almirante Barroso, 1500\nbairro=Marco\ncidade=Belém\n"
        "uf=PA\ncep=66093-020\nsite=www.casasaojorge.com.br\nemail=vendas@casasaojorge.com.br\n"
        "tel1=(91) 3222-1111\ntel2=(91) 98888-7777\n"
        "[CLIENTE]\nnome=José Conceição Simões\ncnpj=123.456.789-09\nie=ISENTO\n"
        "endereco=Travessa Açaí, 77\nbairro=Umarizal\ncidade=Ananindeua\nuf=PA\n"
        "[FINAL]\nnum_dav=004217\nnum_ecf=002\ndata=14/12/2026\nvalidade=29/12/2026\n"
        "entrega=5 dias úteis\npagamento=30/60 dias\nforma=Boleto bancário\n"
        "vendedor=Inês Araújo\nsubtotal=1.530,00\ndesconto=30,00\ntotal=1.500,00\n"
        "obs=Preços válidos para pagamento até o vencimento.\ntecnico=Otávio Brandão\n"
        "solicitado=Márcia Lemos\naprovado=Fábio Tavares\nparado=Não\n");
}

// Section of item n, with amounts derived from n so that a row can be recognised in the PDF: n =
// 70 gives code 1070, quantity 70, reference CPII-70 and subtotal 34 * 70 = 2380,00. The bar in
// the description parts two pieces of text that the tests look for separately. extra is added
// after the substitutions, so its lines fall into this same section and a percent sign in it is
// left alone.
QString item(int n, const QString& extra = QString()) {
    return QStringLiteral(
               "[PRODUTO%1]\ncodigo=%2\nquantidade=%1\nunidade=UN\n"
               "descricao=Cimento CP-II %1|saco 50 kg\np_unit=35,00\nliq_unit=34,00\n"
               "desc_unit=1,00\nsubtotal=%3,00\nmarca=Votoran\nreferencia=CPII-%1\n")
               .arg(n)
               .arg(1000 + n)
               .arg(34 * n) +
           extra;
}

// A complete request with itens items and the given [PARAMETROS] and
// [NOME_ARQ] values.
QString pedido(int itens, const QString& parametros, const QString& nomeArq = QString()) {
    // parametros needs no final line break, because the literal that opens [NOME_ARQ] starts with
    // one. An empty nomeArq still writes the key, with a blank value, and the PDF is then expected
    // as dav/orcamento.pdf. The closing line break lets callers append [LOGO] or [EMAIL].
    QString texto = cabecalho() + QStringLiteral("[QUANTIDADE]\nitens=%1\n").arg(itens) +
                    QStringLiteral("[PARAMETROS]\n") + parametros +
                    QStringLiteral("\n[NOME_ARQ]\nnome_arq=") + nomeArq + u'\n';
    // Sections are numbered from 1, and the count written above matches them. Tests that need the
    // two to disagree build their text by hand.
    for (int i = 1; i <= itens; ++i) {
        texto += item(i);
    }
    return texto;
}

// Gives each test its own installation with the templates and both folders in place but no
// request. A test writes kPedido, calls executar, then checks the exit code, the MSG and OPEN
// lines of the output and the files left in the folder.
class GerarOrcamentoTest : public ::testing::Test {
  protected:
    // The program is expected to find dav already there: the sem_dav case of the render failures
    // shows that a run without it ends in an error.
    void SetUp() override {
        pasta_.criarPasta(QStringLiteral("dados"));
        pasta_.criarPasta(QStringLiteral("dav"));
        for (const char* modelo : kModelos) {
            instalarModelo(pasta_, QLatin1String(modelo));
        }
    }
    // Runs ORCAMENTO in the scratch folder; argumentos follow the mode name and select the
    // template. Without them the program uses orcamento.xml.
    ResultadoPrograma executar(const QStringList& argumentos = {}) {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        opcoes.argumentos = QStringList{QStringLiteral("ORCAMENTO")} + argumentos;
        // Hands the program the test certificate authority for the local STARTTLS server. It is
        // set on every run, though runs that send no mail have no use for it.
        opcoes.ambiente.insert(QStringLiteral("RELATORIOS_SMTP_CA_FILE"), certificadosDeTeste().ca);
        opcoes.limiteMs = 120000;
        return executarPrograma(opcoes);
    }
    // Text of a PDF with each run of blanks, line breaks and page breaks reduced to one space, so
    // expected strings can span neighbouring fields without depending on the layout. Tests with a
    // local variable called texto must call it as this->texto.
    QString texto(const char* pdf) const {
        return textoPdf(pasta_.caminho(QLatin1String(pdf))).simplified();
    }
    // First message shown, or an empty string when there was none. It does not tell one message
    // from several, so tests that care assert the number of MSG lines first.
    static QString mensagem(const ResultadoPrograma& r) {
        return r.linhas(QStringLiteral("MSG: ")).value(0);
    }

    // Shared by all the cases of a loop within one test: files written or removed by one case are
    // still so for the next.
    PastaTemporaria pasta_;
};

// Works by making the output name its source: a run that picks orcamento2.xml yields a PDF whose
// text is "MODELO orcamento2.xml".
TEST_F(GerarOrcamentoTest, ArgumentsChooseTheTemplate) {
    // Each template replaced by one that prints its own name.
    for (const char* modelo : kModelos) {
        pasta_.gravar(QStringLiteral("dados/") + QLatin1String(modelo),
                      QByteArray("<report><page/><title height=\"10\"><text x=\"0\" y=\"0\" "
                                 "width=\"100\" height=\"8\">MODELO ") +
                          modelo + "</text></title></report>");
    }
    // The first argument chooses the family and the second a variant within it. A second argument
    // of 1 changes nothing after 1, but after 4 it selects orcamento_img.xml instead of
    // orcamento_img2.xml. The padded values check that blanks around an argument are ignored.
    const struct {
        QStringList argumentos;
        const char* modelo;
    } casos[] = {
        {{}, "orcamento.xml"},
        {{"1", "1"}, "orcamento.xml"},
        {{" 2 "}, "orc_razao.xml"},
        {{"3"}, "orcamento2.xml"},
        {{"3", "1"}, "orcamento2-1.xml"},
        {{"3", "2"}, "orcamento2-2.xml"},
        {{"4"}, "orcamento_img2.xml"},
        {{"4", " 1 "}, "orcamento_img.xml"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        pasta_.gravarAnsi(kPedido, pedido(1, QString()));
        const ResultadoPrograma r = executar(caso.argumentos);
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        // Compares the whole text, not a part of it, since orcamento.xml and orcamento2.xml share
        // a beginning and extra output should fail too.
        EXPECT_EQ(texto("dav/orcamento.pdf"), QStringLiteral("MODELO ") + caso.modelo);
    }
}

// Every default template shows every value of a full request, "Página X de
// Y" and the table header on every page, and nothing is left behind.
TEST_F(GerarOrcamentoTest, EveryTemplateShowsTheWholeQuoteOnEveryPage) {
    const struct {
        QStringList argumentos;
        const char* modelo;
        bool servico;  // shows the service fields
    } casos[] = {
        {{}, "orcamento.xml", false},
        {{"2"}, "orc_razao.xml", false},
        {{"3"}, "orcamento2.xml", false},
        {{"3", "1"}, "orcamento2-1.xml", true},
        {{"3", "2"}, "orcamento2-2.xml", false},
        {{"4", "1"}, "orcamento_img.xml", false},
        {{"4"}, "orcamento_img2.xml", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        // Seventy items push every layout past one page, which the page checks below need. All
        // optional columns and conditions are switched on, titulo_marca replaces the brand
        // caption, and the file name has a blank and an accented letter to follow through to the
        // OPEN line and the disk.
        pasta_.gravarAnsi(kPedido,
                          pedido(70,
                                 QStringLiteral("usa_ref=S\nusa_marca=S\nusa_desc_unit=S\n"
                                                "usa_prazo=S\nusa_condicao=S\nusa_forma=S\n"
                                                "tipo_imp=I\ntitulo_marca=Fabricante"),
                                 QStringLiteral("Orçamento 4217")));
        const ResultadoPrograma r = executar(caso.argumentos);
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
        EXPECT_EQ(r.linhas(QStringLiteral("OPEN: ")),
                  QStringList{QStringLiteral("dav/Orçamento 4217.pdf")});
        EXPECT_FALSE(pasta_.existe(kPedido));

        const QString pdf = pasta_.caminho(QStringLiteral("dav/Orçamento 4217.pdf"));
        const int paginas = paginasPdf(pdf);
        ASSERT_GE(paginas, 2);
        // Pages are parted by form feeds, and the empty piece after the last one is skipped. A
        // page without any text would be skipped as well and shift the numbering, so the size is
        // compared with the real page count before indexing.
        const QStringList porPagina = textoPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(porPagina.size(), paginas);
        for (int i = 0; i < paginas; ++i) {
            const QString pagina = porPagina[i].simplified();
            EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas)))
                << "page " << i + 1;
            // the table's header on every page with rows, never above totals alone
            const bool linhas = pagina.contains(QStringLiteral("Cimento CP-II"));
            EXPECT_EQ(pagina.contains(QStringLiteral("Qtde")), linhas) << "header, page " << i + 1;
            // Only the last page may be without item rows, as the totals can spill over onto it.
            EXPECT_TRUE(linhas || i == paginas - 1) << "page " << i + 1;
        }
        const QString tudo = textoPdf(pdf).simplified();
        // Some entries join several request fields: city, state and postal code print as one line,
        // and site and e-mail stand side by side. The last entry, 2380,00, is the subtotal of item
        // 70 and shows that the final row was printed with its amount.
        QStringList esperados = {
            "Casa São Jorge Materiais de Construção Ltda",
            "12.345.678/0001-90",
            "153.222.333",
            "Av. Almirante Barroso, 1500",
            "Belém, PA 66093-020",
            "www.casasaojorge.com.br vendas@casasaojorge.com.br",
            "(91) 3222-1111 (91) 98888-7777",
            "José Conceição Simões",
            "123.456.789-09",
            "ISENTO",
            "Travessa Açaí, 77",
            "Umarizal",
            "Ananindeua",
            "004217",
            "14/12/2026",
            "29/12/2026",
            "Prazo de entrega:",
            "5 dias úteis",
            "Condição de Pagto:",
            "30/60 dias",
            "Forma de Pagto:",
            "Boleto bancário",
            "Inês Araújo",
            "1.530,00",
            "1.500,00",
            "Preços válidos para pagamento até o vencimento.",
            "Referência",
            "Desconto",
            "Un. Líquido",
            "Cimento CP-II 1",
            "saco 50 kg",
            "Cimento CP-II 70",
            "Votoran",
            "CPII-70",
            "Fabricante",
            "2380,00",
        };
        if (caso.servico) {
            esperados << "Otávio Brandão"
                      << "Márcia Lemos"
                      << "Fábio Tavares";
        }
        for (const QString& esperado : esperados) {
            EXPECT_TRUE(tudo.contains(esperado)) << qPrintable(esperado);
        }
        // The loop above proves that the service values appear where they belong; this also proves
        // that the other layouts leave them out.
        EXPECT_EQ(tudo.contains(QStringLiteral("Otávio Brandão")), caso.servico);
    }
}

// The discount and net price columns of every layout: with usa_desc_unit
// off the captions go blank and no value prints under them either.
TEST_F(GerarOrcamentoTest, DiscountColumnsShowNoValuesWhenSwitchedOff) {
    // Seven layouts, each run with the switch off and on: fourteen runs.
    const QStringList layouts[] = {{}, {"2"}, {"3"}, {"3", "1"}, {"3", "2"}, {"4", "1"}, {"4"}};
    for (const char* bandeira : {"N", "S"}) {
        const bool mostra = QByteArray(bandeira) == "S";
        QString texto = cabecalho() +
                        QStringLiteral("[QUANTIDADE]\nitens=2\n[PARAMETROS]\nusa_desc_unit=") +
                        QLatin1String(bandeira) + u'\n';
        for (int i = 1; i <= 2; ++i) {
            // item() will not do here, because its amounts repeat: for item 1 both the net price
            // and the subtotal are 34,00. These four amounts differ from one another and occur
            // nowhere in cabecalho(), so with two items a printed column gives a count of exactly
            // 2 and a hidden one 0.
            texto += QStringLiteral(
                         "[PRODUTO%1]\ncodigo=77%1\nquantidade=1\nunidade=UN\ndescricao=Tinta "
                         "acrílica %1\np_unit=5,55\ndesc_unit=7,77\nliq_unit=8,88\nsubtotal=9,99\n")
                         .arg(i);
        }
        for (const QStringList& argumentos : layouts) {
            SCOPED_TRACE(std::string(bandeira) + " " + argumentos.join(u' ').toStdString());
            pasta_.gravarAnsi(kPedido, texto);
            const ResultadoPrograma r = executar(argumentos);
            ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
            const QString tudo = this->texto("dav/orcamento.pdf");
            // The gross unit price does not depend on the switch. Its count of 2 shows that the
            // rows were printed, so a 0 for the other columns means hidden values and not a
            // missing table.
            EXPECT_EQ(tudo.count(QStringLiteral("5,55")), 2) << qPrintable(tudo);
            EXPECT_EQ(tudo.count(QStringLiteral("7,77")), mostra ? 2 : 0) << qPrintable(tudo);
            EXPECT_EQ(tudo.count(QStringLiteral("8,88")), mostra ? 2 : 0) << qPrintable(tudo);
            EXPECT_EQ(tudo.contains(QStringLiteral("Un. Líquido")), mostra);
        }
    }
}

// Captions off: the conditions' values are not printed either.
TEST_F(GerarOrcamentoTest, ConditionsShowOnlyWithTheirCaptions) {
    // Covers three ways of being off: N, a blank value, and keys left out altogether, as usa_ref,
    // usa_marca and usa_desc_unit are here. The values themselves are all in the request, so their
    // absence from the PDF comes from the switches.
    pasta_.gravarAnsi(kPedido,
                      pedido(1, QStringLiteral("usa_prazo=N\nusa_condicao=\nusa_forma=N")));
    const ResultadoPrograma r = executar();
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    const QString tudo = texto("dav/orcamento.pdf");
    for (const char* ausente : {"5 dias úteis", "30/60 dias", "Boleto bancário", "Prazo de entrega",
                                "Referência", "Votoran", "CPII-1", "Un. Líquido"}) {
        EXPECT_FALSE(tudo.contains(QString::fromUtf8(ausente))) << ausente;
    }
    // Guards against a false pass: an empty PDF would satisfy all the absence checks above.
    EXPECT_TRUE(tudo.contains(QStringLiteral("Inês Araújo")));
    EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());  // tipo_imp blank
}

// The declared count and the sections present are varied independently. Rows stop at whichever is
// smaller: 3 declared with one section prints one row, 1 declared with three sections prints one.
// Zero and negative counts still give a PDF, without rows, and $2 is read as hexadecimal 2.
TEST_F(GerarOrcamentoTest, CountsRenderTheirRows) {
    const struct {
        const char* nome;
        const char* itens;
        int produtos;  // PRODUTOn sections written
        int linhas;    // item rows printed (descriptions found)
    } casos[] = {
        {"zero", "0", 2, 0},
        {"negativo", "-1", 2, 0},
        {"hexadecimal", "$2", 2, 2},
        {"mais_que_secoes", "3", 1, 1},
        {"menos_que_secoes", "1", 3, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString texto = cabecalho() + QStringLiteral("[QUANTIDADE]\nitens=") +
                        QLatin1String(caso.itens) + u'\n';
        for (int i = 1; i <= caso.produtos; ++i) {
            texto += item(i);
        }
        pasta_.gravarAnsi(kPedido, texto);
        const ResultadoPrograma r = executar();
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        // The description prints once per row, so its count is the row count. The reference,
        // CPII-1, is spelled differently and does not add to it.
        EXPECT_EQ(this->texto("dav/orcamento.pdf").count(QStringLiteral("Cimento CP-II")),
                  caso.linhas);
        EXPECT_FALSE(pasta_.existe(kPedido));
    }
}

// Item pictures of every kind: the JPEG and the BMP are drawn; PNG, damaged
// and missing pictures leave their cell empty without a message. Pictures
// are decoded when drawn: no work file is left.
TEST_F(GerarOrcamentoTest, PicturesThatCannotBeReadLeaveTheirCellEmpty) {
    pasta_.criarPasta(QStringLiteral("fotos"));
    gravarLogo(pasta_.caminho(QStringLiteral("fotos/a.jpg")), "JPEG");
    gravarLogo(pasta_.caminho(QStringLiteral("fotos/b.bmp")), "BMP");
    gravarLogo(pasta_.caminho(QStringLiteral("fotos/c.png")), "PNG");
    gravarLogo(pasta_.caminho(QStringLiteral("fotos/logo.jpg")), "JPEG");
    pasta_.gravar(QStringLiteral("fotos/d.jpg"), "not a picture");
    QString texto = cabecalho() + QStringLiteral(
                                      "[QUANTIDADE]\nitens=5\n[LOGO]\n"
                                      "logo_empresa=fotos/logo.jpg\n");
    // One picture per item, in order: two that are drawn, then a PNG, a file that is not a picture
    // and a path that does not exist. The paths are relative to the scratch folder.
    const char* fotos[] = {"fotos/a.jpg", "fotos/b.bmp", "fotos/c.png", "fotos/d.jpg",
                           "fotos/nao_existe.jpg"};
    for (int i = 0; i < 5; ++i) {
        // The picture key is passed as extra so that it belongs to the item's own section; i
        // starts at 0 and sections at 1.
        texto += item(i + 1, QStringLiteral("img_prod=%1\n").arg(QLatin1String(fotos[i])));
    }
    for (const QStringList& argumentos : {QStringList{"4", "1"}, QStringList{"4"}}) {
        SCOPED_TRACE(argumentos.join(u' ').toStdString());
        pasta_.gravarAnsi(kPedido, texto);
        const ResultadoPrograma r = executar(argumentos);
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
        // Three images: a.jpg, b.bmp and the company logo. The five descriptions counted next show
        // that an item whose picture is not drawn keeps its row.
        EXPECT_EQ(imagensPdf(pasta_.caminho(QStringLiteral("dav/orcamento.pdf"))), 3);  // + logo
        EXPECT_EQ(this->texto("dav/orcamento.pdf").count(QStringLiteral("Cimento CP-II")), 5);
        EXPECT_FALSE(pasta_.existe(QStringLiteral("p.bmp")));
        EXPECT_FALSE(pasta_.existe(QStringLiteral("l.bmp")));  // deleted at the end
    }
}

// SetUp writes no request, so the run starts without one. RET.TXT must stay absent too, since it
// reports the outcome of sending mail and nothing was sent.
TEST_F(GerarOrcamentoTest, MissingRequestSaysSoAndWritesNothing) {
    const ResultadoPrograma r = executar();
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QStringLiteral("O arquivo de dados não foi criado. Tente novamente.")});
    EXPECT_TRUE(QDir(pasta_.caminho(QStringLiteral("dav"))).isEmpty());
    EXPECT_FALSE(pasta_.existe(QStringLiteral("RET.TXT")));
}

// Reading and template failures: the general message, the request kept, no
// marker, no PDF.
TEST_F(GerarOrcamentoTest, GeneralFailureKeepsTheRequest) {
    // The cases share one folder and a removed template is not put back, so the case that removes
    // one has to come last. A count that is absent is reported like an empty one, with '' in the
    // message.
    const struct {
        const char* nome;
        QString pedido;
        const char* semModelo;  // template removed first
        const char* trecho;     // in the message
    } casos[] = {
        {"itens_ausente", cabecalho(), nullptr, "'' is not a valid integer value"},
        {"itens_texto", cabecalho() + QStringLiteral("[QUANTIDADE]\nitens=dois\n"), nullptr,
         "'dois' is not a valid integer value"},
        {"sem_modelo", pedido(1, QString(), QStringLiteral("x")), "orcamento2-1.xml",
         "orcamento2-1.xml"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.semModelo != nullptr) {
            QFile::remove(pasta_.caminho(QStringLiteral("dados/")) + QLatin1String(caso.semModelo));
        }
        pasta_.gravarAnsi(kPedido, caso.pedido);
        // Arguments 3 and 1 select orcamento2-1.xml, the template that sem_modelo removes; with
        // other arguments that case would not fail.
        const ResultadoPrograma r = executar({QStringLiteral("3"), QStringLiteral("1")});
        EXPECT_EQ(r.codigoSaida, 1);
        ASSERT_EQ(r.linhas(QStringLiteral("MSG: ")).size(), 1);
        EXPECT_TRUE(mensagem(r).startsWith(QStringLiteral("Não foi possível gerar o orçamento. ")))
            << qPrintable(mensagem(r));
        EXPECT_TRUE(mensagem(r).contains(QLatin1String(caso.trecho))) << qPrintable(mensagem(r));
        EXPECT_TRUE(pasta_.existe(kPedido));
        EXPECT_TRUE(QDir(pasta_.caminho(QStringLiteral("dav"))).isEmpty());
        // The marker of a failed render would be dados/x.txt for the case that names its file x,
        // and dados/orcamento.txt for those that give no name. Neither may appear, because these
        // failures come before rendering.
        EXPECT_FALSE(pasta_.existe(QStringLiteral("dados/x.txt")));
        EXPECT_FALSE(pasta_.existe(QStringLiteral("dados/orcamento.txt")));
    }
}

// Render failures: the PDF message, the marker dados/<nome_arq>.txt, the
// request deleted, an earlier file left as it was.
TEST_F(GerarOrcamentoTest, RenderFailureWritesTheMarkerAndDeletesTheRequest) {
    // marcador is null where no marker is looked for. In nome_com_pasta the name "../fora" would
    // turn dav/../fora.pdf and dados/../fora.txt into files in the installation's root, which is
    // where the checks below look for them.
    const struct {
        const char* nome;
        const char* nomeArq;
        const char* marcador;
        bool semPastaDav;
        const char* atrapalha;  // a folder where the PDF goes
    } casos[] = {
        {"sem_dav", "orc 7", "dados/orc 7.txt", true, nullptr},
        {"pdf_preso", "", "dados/orcamento.txt", false, "dav/orcamento.pdf"},
        {"nome_com_pasta", "../fora", nullptr, false, nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh folder for each case instead of the fixture's, whose SetUp has already created
        // dav and would defeat sem_dav.
        PastaTemporaria pasta;
        pasta.criarPasta(QStringLiteral("dados"));
        if (!caso.semPastaDav) {
            pasta.criarPasta(QStringLiteral("dav"));
        }
        if (caso.atrapalha != nullptr) {
            // Writing a file below dav/orcamento.pdf makes that path a folder, so the PDF cannot
            // be created under its name. The file inside is read back at the end to show that the
            // failed run did not clear it away.
            pasta.gravar(QLatin1String(caso.atrapalha) + QStringLiteral("/anterior.txt"), "antes");
        }
        instalarModelo(pasta, QStringLiteral("orcamento.xml"));
        gravarLogo(pasta.caminho(QStringLiteral("logo.jpg")), "JPEG");
        pasta.gravarAnsi(kPedido,
                         pedido(2, QStringLiteral("tipo_imp=I"), QString::fromUtf8(caso.nomeArq)) +
                             QStringLiteral("[LOGO]\nlogo_empresa=logo.jpg\n"));
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("ORCAMENTO")};
        const ResultadoPrograma r = executarPrograma(opcoes);

        EXPECT_EQ(r.codigoSaida, 1);
        ASSERT_EQ(r.linhas(QStringLiteral("MSG: ")).size(), 1) << qPrintable(r.saidaErro);
        // The double backslash is deliberate: the MSG line shows the message's carriage return as
        // a backslash followed by the letter r, not as a control character.
        EXPECT_TRUE(mensagem(r).startsWith(
            QStringLiteral("Não foi possivel gerar o relatorio. PDF já aberto.\\rERRO: ")))
            << qPrintable(mensagem(r));
        // The request asks for opening with tipo_imp=I, so this shows that a failed render stops
        // before that step.
        EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
        if (caso.marcador != nullptr) {
            EXPECT_TRUE(pasta.existe(QLatin1String(caso.marcador)));
            // The marker carries no text; its existence and name are the whole signal.
            EXPECT_TRUE(pasta.ler(QLatin1String(caso.marcador)).isEmpty());
        }
        EXPECT_FALSE(pasta.existe(kPedido));
        EXPECT_FALSE(pasta.existe(QStringLiteral("l.bmp")));
        EXPECT_FALSE(pasta.existe(QStringLiteral("fora.pdf")));
        EXPECT_FALSE(pasta.existe(QStringLiteral("fora.txt")));
        if (caso.atrapalha != nullptr) {
            EXPECT_EQ(pasta.ler(QLatin1String(caso.atrapalha) + QStringLiteral("/anterior.txt")),
                      "antes");
        }
    }
}

// Lower-case i and e count as neither action, so the value is case-sensitive. The [EMAIL] section
// is filled in and points to a closed port: an attempt to send would fail and leave a RET.TXT,
// which is checked below.
TEST_F(GerarOrcamentoTest, TipoImpOtherThanIOrENeitherOpensNorSends) {
    for (const char* tipo : {"", "i", "e", "X"}) {
        SCOPED_TRACE(tipo);
        pasta_.gravarAnsi(kPedido, pedido(1, QStringLiteral("tipo_imp=%1").arg(QLatin1String(tipo)),
                                          QStringLiteral("sem acao")) +
                                       QStringLiteral("[EMAIL]\nemailSmtp=127.0.0.1\n"
                                                      "emailPorta=%1\nemailTo=a@example.com\n")
                                           .arg(portaFechada()));
        const ResultadoPrograma r = executar();
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
        // The PDF is still written and the request still consumed; what tipo_imp leaves out is
        // only the step after rendering.
        EXPECT_TRUE(pasta_.ler(QStringLiteral("dav/sem acao.pdf")).startsWith("%PDF-"));
        EXPECT_FALSE(pasta_.existe(QStringLiteral("RET.TXT")));
        EXPECT_FALSE(pasta_.existe(kPedido));
    }
}

// Request for sending by e-mail, with blanks around the E to check that they are trimmed. The
// password must equal the one given to the test server. Copy and blind-copy addresses are filled
// in so that the sending test can show they are not used, and the bar in the message text is
// expected to arrive as a line break.
QString pedidoEmail(const QString& porta) {
    return pedido(3, QStringLiteral("tipo_imp= E "), QStringLiteral("orçamento 4217")) +
           QStringLiteral(
               "[EMAIL]\nemailFrom=loja@example.com\nemailSenha=Senha-77\n"
               "emailPorta=%1\nemailSmtp=127.0.0.1\nemailTo=cliente@example.com\n"
               "emailCC=copia@example.com\nemailBCC=oculta@example.com\nemailSSL=S\n"
               "emailTitulo=Orçamento 4217\nemailMsg=Olá, José!|Segue o orçamento.\n"
               "confirmaLeitura=N\n")
               .arg(porta);
}

TEST_F(GerarOrcamentoTest, EmailSendsThePdfToTheRecipientOnly) {
    // The server has to be running before the request is written, because the request carries its
    // port.
    ServidorSmtp servidor(QStringLiteral("starttls"),
                          {QStringLiteral("--senha"), QStringLiteral("Senha-77")});
    pasta_.gravarAnsi(kPedido, pedidoEmail(servidor.porta()));
    const ResultadoPrograma r = executar({QStringLiteral("3"), QStringLiteral("1")});

    ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
    EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
    EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")),
              QByteArray("OK: Email enviado com sucesso.\r\n"));
    EXPECT_FALSE(pasta_.existe(kPedido));
    // Kept to compare with the attachment: the bytes received must be those of the file left in
    // dav.
    const QByteArray pdf = pasta_.ler(QStringLiteral("dav/orçamento 4217.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));

    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    // The envelope names the main recipient alone, although the request also has a copy and a
    // blind copy. The empty copy field below confirms the same for the message's headers. The
    // login is the sender's address.
    EXPECT_EQ(recebidas[0].destinatarios, QStringList{QStringLiteral("cliente@example.com")});
    EXPECT_EQ(recebidas[0].login, QStringLiteral("loja@example.com"));
    const MensagemLida lida = lerMensagem(recebidas[0].bytes);
    EXPECT_EQ(lida.assunto, QStringLiteral("Orçamento 4217"));
    EXPECT_EQ(lida.corpo, QStringLiteral("Olá, José!\r\nSegue o orçamento."));
    EXPECT_TRUE(lida.copia.isEmpty());
    ASSERT_EQ(lida.anexos.size(), 1);
    EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("orçamento 4217.pdf"));
    EXPECT_EQ(lida.anexos[0].bytes, pdf);
}

// With a closed port the PDF succeeds and only the sending fails. The error goes to RET.TXT and
// the exit code, not to a message on screen, and the request is deleted even so, unlike in
// GeneralFailureKeepsTheRequest.
TEST_F(GerarOrcamentoTest, EmailThatFailsLeavesThePdfAndTheSendersLine) {
    pasta_.gravarAnsi(kPedido, pedidoEmail(portaFechada()));
    const ResultadoPrograma r = executar();

    ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
    // RET.TXT is written in the ANSI code page, so it is decoded before comparing. Only the
    // beginning is checked, as the rest depends on the connection error.
    EXPECT_TRUE(decodificarAnsi(pasta_.ler(QStringLiteral("RET.TXT")))
                    .startsWith(QStringLiteral("ERRO: SMTP ERROR: Login:")));
    EXPECT_TRUE(pasta_.ler(QStringLiteral("dav/orçamento 4217.pdf")).startsWith("%PDF-"));
    EXPECT_FALSE(pasta_.existe(kPedido));
}

}  // namespace
