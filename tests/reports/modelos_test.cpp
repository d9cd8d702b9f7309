// The shipped templates as a shop uses them: long values shrink and keep the
// lines that matter, prices are never cut, the blank note has a line to
// fill by hand under every value, and the label sheets match the sheets sold. End to end with the
// real executable where the text can be read back from the PDF; on the page
// model where only the drawing tells (lines to fill by hand).
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "documento_teste.h"
#include "engine/dataset.h"
#include "engine/filler.h"
#include "engine/template_loader.h"
#include "engine/units.h"
#include "support/programa.h"

namespace {

// Feeds the shipped templates values at the limits of their fields, or none, and checks what
// reaches the page. Most tests follow one path: a new temporary folder, the template installed,
// the request written, the program run, its exit code asserted, and then the PDF's text searched.
// In that text the ellipsis held here is the sign that a value was cut. The test of the lines to
// fill by hand skips the program: preencherEmBranco fills the template in-process, and the drawn
// items are compared with the template's boxes.
const QString kReticencias(QChar(0x2026));

// 139 characters: four lines of the label at its largest size.
const QString kRuaLonga = QStringLiteral(
    "Rua Desembargador Joaquim Francisco de Assis Brasil Cavalcanti, 1234 - Bloco B - "
    "Apartamento 1502 - Condomínio Jardim das Palmeiras - Norte");
// There are two blanks after the postal code. textoCorrido reduces them to one, so the tests look
// for "13087-500 Campinas - SP" with a single blank.
const QString kCidade = QStringLiteral("13087-500  Campinas - SP");
// 100 characters each.
const QString kNomeLongo = QStringLiteral(
    "Maria Aparecida dos Santos Figueiredo de Albuquerque Cavalcanti e Vasconcellos Bittencourt "
    "Sobrinhos");
const QString kRecebedorLongo = QStringLiteral(
    "Comércio de Utilidades Domésticas, Eletroeletrônicos e Materiais de Construção São João "
    "Ltda. ME");
// 200 characters.
const QString kEnderecoLongo = QStringLiteral(
    "Rua Desembargador Joaquim Francisco de Assis Brasil Cavalcanti, 1234 - Bloco B - "
    "Apartamento 1502 - Condomínio Residencial Jardim das Palmeiras - Parque Industrial - "
    "Campinas - SP - Brasil");

// The PDF's text with every run of blanks and line breaks made one blank.
QString textoCorrido(const QString& caminho) {
    // A long value wraps in its box and its text comes back with line breaks, so a plain search
    // for the value would fail without this. Expected texts must therefore have single blanks
    // between words.
    return textoPdf(caminho).replace(QRegularExpression(QStringLiteral("\\s+")),
                                     QStringLiteral(" "));
}

// Output of pdfinfo for the PDF at caminho.
QString infoPdf(const QString& caminho) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {caminho});
    // Waits at most 30 seconds. If pdfinfo cannot be started the result is an empty text, and the
    // checks that search it fail.
    pdfinfo.waitForFinished(30000);
    return QString::fromUtf8(pdfinfo.readAllStandardOutput());
}

// The caller must have put the template in the folder first. This writes the request where the
// mode reads it and passes the mode's name as the single argument. The exit code is left for the
// caller to check.
ResultadoPrograma executar(const PastaTemporaria& pasta, const ModoDocumento& modo,
                           const QString& pedido) {
    pasta.gravarAnsi(QLatin1String(modo.pedido), pedido);
    return executarPrograma(pasta.caminho(), {QLatin1String(modo.modo)});
}

TEST(ModelosTest, LabelsKeepTheCityLineAndTheWholeName) {
    // The cases below depend on these lengths, so an edit to the constants stops the test here
    // instead of quietly making it easier.
    ASSERT_EQ(kRuaLonga.size(), 139);
    ASSERT_EQ(kNomeLongo.size(), 100);
    struct Caso {
        QString rua;
        bool inteira;  // the whole street fits (shrunk)
    };
    // Streets of 139 characters and longer, up to what the field holds.
    const Caso casos[] = {{kRuaLonga, true},
                          {kRuaLonga + QStringLiteral(" - Parque Industrial"), true},
                          {QStringLiteral("Avenida ").repeated(34).trimmed(), false}};
    // The streets have 139, 159 and 271 characters. The last is 34 times "Avenida " without its
    // final blank. With the carriage return and the 24 characters of the city it makes 296, still
    // under the 300 the address field holds, so a cut seen here comes from the template and not
    // from the reader.
    for (const Caso& caso : casos) {
        // A new folder for each street keeps a PDF of the previous case from being read by
        // mistake.
        PastaTemporaria pasta;
        instalarModelo(pasta, kModoEndereco);
        const ResultadoPrograma r =
            executar(pasta, kModoEndereco,
                     QStringLiteral("[DOC1]\nnome=%1\nendereco=%2\ncidade=%3\n")
                         .arg(kNomeLongo, caso.rua, kCidade));
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        const QString texto = textoCorrido(pasta.caminho(QLatin1String(kModoEndereco.pdf)));
        EXPECT_TRUE(texto.contains(kNomeLongo)) << qPrintable(texto);
        // The city is the last line of the label, so it is the first thing lost if the text
        // overflows at the bottom. Testing the end of the text, not just its presence, shows that
        // nothing follows it.
        EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("13087-500 Campinas - SP")))
            << qPrintable(texto);
        // What cannot fit even at the smallest size is cut with a sign.
        EXPECT_EQ(texto.contains(caso.rua), caso.inteira) << qPrintable(texto);
        // The sign must be there exactly when the street is cut: a missing sign would hide the
        // loss, and a stray one would mean that something else was shortened.
        EXPECT_EQ(texto.contains(kReticencias), !caso.inteira) << qPrintable(texto);
    }
}

TEST(ModelosTest, NoteShowsLongNamesAndTheWholeAddress) {
    PastaTemporaria pasta;
    instalarModelo(pasta, kModoPromissoria);
    const ResultadoPrograma r = executar(
        pasta, kModoPromissoria,
        QStringLiteral("[DOC1]\nnumero=000126/1\nrecebedor=%1\ndoc_recebedor=12.345.678/0001-90\n"
                       "emitente=%2\ndoc_emitente=123.456.789-09\nendereco_emitente=%3\n"
                       "pagavel_em=Campinas - SP\nlocal_emissao=Ribeirão Preto - SP\n")
            .arg(kRecebedorLongo, kNomeLongo, kEnderecoLongo));
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);

    const QString texto = textoCorrido(pasta.caminho(QLatin1String(kModoPromissoria.pdf)));
    // The last three texts join a fixed caption to its value, so they also check that the two
    // stand next to each other when the page is read.
    for (const QString& esperado :
         {kRecebedorLongo, kNomeLongo, kEnderecoLongo, QStringLiteral("Pagável em Campinas - SP"),
          QStringLiteral("Local Ribeirão Preto - SP"), QStringLiteral("CPF/CNPJ 123.456.789-09")}) {
        EXPECT_TRUE(texto.contains(esperado)) << qPrintable(esperado) << "\n" << qPrintable(texto);
    }
    // This covers the whole page, including values that are not in the list above.
    EXPECT_FALSE(texto.contains(kReticencias));
}

// Fills the shipped template of modo with one record of empty fields.
engine::Document preencherEmBranco(const ModoDocumento& modo, const QStringList& campos) {
    // Read from the source tree, so no temporary folder or installed copy is involved.
    const engine::Template modelo = engine::loadTemplate(
        QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/") + QLatin1String(modo.modelo));
    std::vector<engine::FieldDef> definicoes;
    for (const QString& campo : campos) {
        // Only the name is given, so the field takes the default type of FieldDef.
        definicoes.push_back({campo});
    }
    engine::Dataset notas(QStringLiteral("cds_promiss"), definicoes);
    // The values are blank but the record must exist: the note's detail is printed for a record,
    // not for an empty dataset.
    notas.append();
    notas.post();
    // This one gets no record at all, which stands for a request without a logo.
    engine::Dataset logo(QStringLiteral("cds_logo"),
                         {{QStringLiteral("logo_empresa"), engine::FieldType::Bytes}});
    engine::Connections conexoes;
    // The template finds its data under the published names. These differ from the datasets' own
    // names, here rvds_promissoria against cds_promiss.
    conexoes.publish(QStringLiteral("rvds_promissoria"), notas);
    conexoes.publish(QStringLiteral("rds_logo"), logo);
    return engine::fill(modelo, conexoes, engine::Parameters());
}

TEST(ModelosTest, BlankNoteHasALineToFillUnderEveryValue) {
    const QStringList campos = {"numero",        "vencimento",    "emissao",      "valor",
                                "dia",           "mes",           "ano",          "recebedor",
                                "doc_recebedor", "valor_extenso", "emitente",     "doc_emitente",
                                "end_emitente",  "pagavel_em",    "local_emissao"};
    // Loaded here a second time, because the filled document gives the drawn lines while the boxes
    // they belong to are read from the template.
    const engine::Template modelo =
        engine::loadTemplate(QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/promissoria.xml"));
    const engine::Document documento = preencherEmBranco(kModoPromissoria, campos);
    // Asserted because the lines are collected from page 0 only.
    ASSERT_EQ(documento.pageCount(), 1);
    std::vector<QRectF> linhas;
    for (const engine::PageItem& item : documento.pages[0].items) {
        // A height of zero keeps the horizontal lines and leaves out vertical or slanted ones.
        if (item.kind == engine::ItemKind::Line && item.rect.height() == 0) {
            linhas.push_back(item.rect);
        }
    }
    const double margem = engine::mmToDots(10);  // the page's margins
    for (const engine::Element& elemento : modelo.band(engine::BandKind::Detail)->elements) {
        const auto* texto = std::get_if<engine::TextElement>(&elemento.data);
        // Constant texts are captions. They are printed on a blank note too and need no line under
        // them.
        if (texto == nullptr || texto->text.isConstant()) {
            continue;
        }
        // Element boxes are in millimetres from the margin, while page items are in dots from the
        // edge of the sheet. An element at 20 mm is therefore looked for at the dots of 10 mm plus
        // those of 20 mm.
        const QRectF caixa(margem + engine::mmToDots(elemento.box.x()),
                           margem + engine::mmToDots(elemento.box.y()),
                           engine::mmToDots(elemento.box.width()),
                           engine::mmToDots(elemento.box.height()));
        // A line under the box's first line, as wide as the box.
        const bool temLinha = std::any_of(linhas.begin(), linhas.end(), [&](const QRectF& l) {
            // For a box whose top is at 50 mm the line must lie between 53 and 55.5 mm, which is
            // under the first line of text even when the box is taller. One dot of slack at each
            // side absorbs rounding, and a line wider than the box also passes.
            return l.top() > caixa.top() + engine::mmToDots(3) &&
                   l.top() < caixa.top() + engine::mmToDots(5.5) && l.left() <= caixa.left() + 1 &&
                   l.right() >= caixa.right() - 1;
        });
        // A failure here does not stop the loop, so one run names every value that lacks its line.
        EXPECT_TRUE(temLinha) << "line " << elemento.line;
    }
}

TEST(ModelosTest, BlankNoteReadsAsAFormToFillByHand) {
    PastaTemporaria pasta;
    instalarModelo(pasta, kModoPromissoria);
    // Run without going through executar, so this test writes no request. The program must still
    // end with code 0 and print the form.
    const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("PROMISSORIA")});
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    const QString texto = textoCorrido(pasta.caminho(QLatin1String(kModoPromissoria.pdf)));
    for (const char* rotulo :
         {"NOTA PROMISSÓRIA", "Nº", "Vencimento", "Valor", "Aos", "dias do mês de", "do ano de",
          "pagarei por esta única via de NOTA PROMISSÓRIA a", "CPF/CNPJ",
          "ou à sua ordem, a quantia de", "em moeda corrente deste país.", "Pagável em", "Emitente",
          "Endereço", "Emissão", "Local", "Assinatura do emitente"}) {
        // Presence is tested, not order or position. The sentence of the note is split at the
        // places where values go, as in "Aos" and "dias do mês de".
        EXPECT_TRUE(texto.contains(QString::fromUtf8(rotulo))) << rotulo << "\n"
                                                               << qPrintable(texto);
    }
}

// The longest price of at most largura characters: "9.999.999,99".
QString precoMaisLongo(int largura) {
    QString preco;
    // The length is the digits, one point for each full group of three before the first digit, and
    // 3 for ",99". For a width of 12, seven digits take 7 + 2 + 3 = 12 and eight would take 13.
    // Widths that cannot be met exactly give the next shorter price: 15 gives 9 digits in 14
    // characters. Below 4 the loop does not run and the result is empty.
    for (int digitos = 1; digitos + (digitos - 1) / 3 + 3 <= largura; ++digitos) {
        QString inteiro;
        for (int i = 0; i < digitos; ++i) {
            // Built from the right, with i counting the digits already placed. At i = 3 the text
            // is "999" and "9." goes in front, giving "9.999".
            inteiro.prepend(i > 0 && i % 3 == 0 ? QStringLiteral("9.") : QStringLiteral("9"));
        }
        preco = inteiro + QStringLiteral(",99");
    }
    return preco;
}

// Every price a template prints, at the longest its field holds, reads back
// whole: prices shrink to their box and are never cut.
TEST(ModelosTest, LongestPricesReadBackWholeFromEveryTemplate) {
    // COD_RED: the 15 characters of the field, saved from the preview
    {
        PastaTemporaria pasta;
        instalarModelo(pasta, QStringLiteral("cod_red.xml"));
        // The first price has 14 characters, since one more digit would need 16. The second, with
        // its "R$", fills the field's 15 exactly.
        const QStringList precos = {precoMaisLongo(15), QStringLiteral("R$ 1.234.567,89")};
        ASSERT_EQ(precos[1].size(), 15);
        pasta.gravarAnsi(QStringLiteral("dados/etiqueta.txt"),
                         QStringLiteral("1;%1;ARROZ\r\n2;%2;FEIJAO\r\n").arg(precos[0], precos[1]));
        const QString pdf = pasta.caminho(QStringLiteral("precos.pdf"));
        OpcoesPrograma o;
        o.pasta = pasta.caminho();
        o.argumentos = {QStringLiteral("COD_RED")};
        // This mode opens a preview, so the PDF has to be saved through the interface: the script
        // clicks the save action, answers the file dialog with the path read below, and closes the
        // window so that the program can end.
        o.roteiro = {{QStringLiteral("WINDOW: preview"), QStringLiteral("click actSalvarPdf")},
                     {QStringLiteral("DIALOG: save"), QStringLiteral("answer ") + pdf},
                     {QString(), QStringLiteral("close")}};
        ASSERT_EQ(executarPrograma(o).codigoSaida, 0);
        const QString texto = textoCorrido(pdf);
        for (const QString& preco : precos) {
            EXPECT_TRUE(texto.contains(preco)) << qPrintable(preco) << "\n" << qPrintable(texto);
        }
    }
    // posters: the widths of cds_promocao and cds_promocao_procon
    const QString atual = precoMaisLongo(20);
    const QString anterior = precoMaisLongo(43);  // after "De: R$ " in a field of 50
    const QString parcela = precoMaisLongo(20);
    // Exactly 50 characters: 36 digits, 11 points and ",99".
    const QString procon = precoMaisLongo(50);
    for (const char* tamanho : {"P", "M", "G"}) {
        for (const bool variantePROCON : {false, true}) {
            SCOPED_TRACE(std::string(tamanho) + (variantePROCON ? " PROCON" : ""));
            PastaTemporaria pasta;
            const QString sufixo = QString::fromLatin1(tamanho).toLower();
            // Both templates of the size are installed in either pass, so the PROCON argument
            // alone decides which one is printed.
            instalarModelo(pasta, QStringLiteral("promocao_%1.xml").arg(sufixo));
            instalarModelo(pasta, QStringLiteral("promocao_procon_%1.xml").arg(sufixo));
            // The first product has a previous, a current and a term price; the second is sold in
            // instalments. Both go into the same request for the two variants, which print
            // different figures from it.
            pasta.gravarAnsi(
                QStringLiteral("dados/promocao.ini"),
                QStringLiteral("[QUANTIDADE]\nquantidade=2\n[PARAMETROS]\ntipo=%1\n"
                               "[PRODUTO1]\ndescricao=Geladeira\npreco_ant=%2\npreco_atu=%3\n"
                               "preco_prazo=%4\n"
                               "[PRODUTO2]\ndescricao=Fogão\nqtd_parc=12\nvalor_parc=%5\n"
                               "preco_atu=%4\n")
                    .arg(QLatin1String(tamanho), anterior, atual, procon, parcela));
            QStringList argumentos = {QStringLiteral("PROMOCAO")};
            if (variantePROCON) {
                argumentos << QStringLiteral("PROCON");
            }
            ASSERT_EQ(executarPrograma(pasta.caminho(), argumentos).codigoSaida, 0);
            const QString texto = textoCorrido(pasta.caminho(QStringLiteral("dados/promocao.pdf")));
            // the figures whole (a price may wrap after its "R$")
            const QStringList esperados =
                variantePROCON ? QStringList{procon, atual}
                               : QStringList{QStringLiteral("De: R$ ") + anterior, atual, parcela};
            for (const QString& esperado : esperados) {
                EXPECT_TRUE(texto.contains(esperado)) << qPrintable(esperado) << "\n"
                                                      << qPrintable(texto);
            }
            EXPECT_FALSE(texto.contains(kReticencias)) << qPrintable(texto);
        }
    }
}

// One sheet format as the test expects it from a template file. An alignment template repeats the
// size and the count of the label template it belongs to.
struct Folha {
    const char* modelo;
    double largura, altura;  // mm
    int etiquetas;           // labels a page
};

TEST(ModelosTest, LabelSheetsAndTheirAlignmentPagesMatchTheSheetsSold) {
    const Folha folhas[] = {{"endereco.xml", 215.9, 279.4, 30},
                            {"endereco_a4.xml", 210, 297, 21},
                            {"endereco_alinhamento.xml", 215.9, 279.4, 30},
                            {"endereco_a4_alinhamento.xml", 210, 297, 21}};
    for (const Folha& folha : folhas) {
        PastaTemporaria pasta;
        // The template is copied by hand because its file name varies, while the program looks for
        // dados/endereco.xml in every case.
        pasta.criarPasta(QStringLiteral("dados"));
        QFile::copy(
            QStringLiteral(RELATORIOS_SOURCE_DIR "/templates/") + QLatin1String(folha.modelo),
            pasta.caminho(QStringLiteral("dados/endereco.xml")));
        QString pedido;
        // One label more than the sheet holds, 31 for a sheet of 30, so a template with more
        // places than expected would still print one page and fail.
        for (int i = 1; i <= folha.etiquetas + 1; ++i) {
            pedido += QStringLiteral("[DOC%1]\nnome=N%1\nendereco=Rua %1\ncidade=C\n").arg(i);
        }
        const ResultadoPrograma r = executar(pasta, kModoEndereco, pedido);
        ASSERT_EQ(r.codigoSaida, 0) << folha.modelo << qPrintable(r.saidaErro);
        const QString pdf = pasta.caminho(QLatin1String(kModoEndereco.pdf));
        const QString info = infoPdf(pdf);
        const bool alinhamento = QByteArray(folha.modelo).contains("alinhamento");
        // A label template needs a second page for the extra label. The alignment template must
        // stay at one page however many labels are requested. The blanks after "Pages:" are the
        // column padding of pdfinfo and must match exactly.
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(alinhamento ? 1 : 2)))
            << folha.modelo << qPrintable(info);
        // Millimetres become points by 72 / 25.4: 215.9 gives 612 and 210 gives 595.276. Six
        // significant digits without trailing zeros is how pdfinfo writes the size.
        EXPECT_TRUE(info.contains(QStringLiteral("Page size:       %1 x %2 pts")
                                      .arg(QString::number(folha.largura * 72 / 25.4, 'g', 6),
                                           QString::number(folha.altura * 72 / 25.4, 'g', 6))))
            << folha.modelo << qPrintable(info);
        if (alinhamento) {
            // The alignment page must show the number of labels, 30 or 21, somewhere in its text.
            EXPECT_TRUE(textoPdf(pdf).contains(QString::number(folha.etiquetas))) << folha.modelo;
        }
    }
}

}  // namespace
