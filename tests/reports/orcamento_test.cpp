// The quote's reader, template choice and logo step, run in-process and
// checked on the item table, the parameters and the e-mail request.
#include <QByteArray>
#include <QFile>
#include <map>

#include "base/erros.h"
#include "documento_teste.h"
#include "email/requisicao_email.h"
#include "leitura_pedido.h"
#include "reports/orcamento.h"

namespace {

// Checks how a quote request becomes the item table, the report parameters and the e-mail request,
// and how the template and the logo are picked. Most tests build an INI text, usually with
// comItens for the item count, pass it to carregar, and look at dados_ through item, imagem and
// parametros. A new fixture, and so a new dados_, exists for each test, but the cases looped over
// inside one test share it. Template choice is a plain function of two arguments, and the logo
// test works on its own data objects without a request.
class OrcamentoTest : public LeituraPedidoTest {
  protected:
    // Writes dados/orcam.ini and reads it.
    void carregar(const QString& ini) {
        pasta_.gravarAnsi(QStringLiteral("dados/orcam.ini"), ini);
        // Repeated calls in one test reuse dados_, so the reader has to replace the rows and
        // parameters of the previous request. The row counts checked after each call would go
        // wrong if it added to them.
        carregarOrcamento(dados_);
    }
    QString item(int registro, const char* campo) const {
        return valor(dados_.cds_orcamento, registro, campo);
    }
    // The field may hold a reference to a picture file instead of bytes. Asking for the bytes then
    // reads the file, so it must still be in the scratch folder.
    QByteArray imagem(int registro) const {
        const engine::Dataset& cds = dados_.cds_orcamento;
        return cds.bytes(registro, cds.fieldIndex(QStringLiteral("img_prod")));
    }
    // Copied into a map for lookup by name. A test that calls at() with a name the reader did not
    // set fails by exception instead of comparing with an empty text.
    std::map<QString, QString> parametros() const {
        return {dados_.parametros.begin(), dados_.parametros.end()};
    }

    DadosOrcamento dados_;
};

// The count section comes first and the rest of the request follows it. The rest is taken as UTF-8
// because it may hold accented text.
QString comItens(const char* itens, const char* resto = "") {
    return QStringLiteral("[QUANTIDADE]\nitens=%1\n").arg(QLatin1String(itens)) +
           QString::fromUtf8(resto);
}

TEST_F(OrcamentoTest, ItemCountDecidesTheRows) {
    // The count is read as an integer with hexadecimal forms and leading blanks accepted, so "$3"
    // is 3 and "X2" is 2. Zero and negative counts give an empty table and no error.
    const struct {
        const char* nome;
        const char* itens;
        int linhas;
    } casos[] = {
        {"zero", "0", 0},
        {"negativo", "-3", 0},
        {"dolar_hexa", "$3", 3},
        {"0x_hexa", "0x2", 2},
        {"x_hexa", "X2", 2},
        {"brancos_a_esquerda", "  2", 2},
        {"mais_que_secoes", "3", 3},
        {"menos_que_secoes", "1", 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The request has two product sections in every case, so a count of 1 must ignore the
        // second and a count of 3 must add a row without a section.
        carregar(comItens(caso.itens, "[PRODUTO1]\ncodigo=A1\n[PRODUTO2]\ncodigo=B2\n"));
        ASSERT_EQ(dados_.cds_orcamento.recordCount(), caso.linhas);
        if (caso.linhas >= 2) {
            EXPECT_EQ(item(0, "codigo"), QStringLiteral("A1"));
            EXPECT_EQ(item(1, "codigo"), QStringLiteral("B2"));
        }
        if (caso.linhas == 3) {  // a missing section is a row of empty fields
            for (const char* campo : {"codigo", "quantidade", "descricao", "unidade", "subtotal"}) {
                EXPECT_TRUE(item(2, campo).isEmpty()) << campo;
            }
            EXPECT_TRUE(imagem(2).isEmpty());
        }
    }
}

TEST_F(OrcamentoTest, CountThatIsNotAnIntegerOrTooLargeIsAnError) {
    // In order: no key, an empty value, a letter after the digit, a blank between digits, and a
    // count above what the reader accepts. Blanks are thus tolerated before the number but not
    // inside it.
    for (const char* ini : {"[QUANTIDADE]\n", "[QUANTIDADE]\nitens=\n", "[QUANTIDADE]\nitens=2a\n",
                            "[QUANTIDADE]\nitens=1 2\n", "[QUANTIDADE]\nitens=100001\n"}) {
        SCOPED_TRACE(ini);
        // Written here and not through carregar, so that the expected exception can come from the
        // reader alone and not from writing the file.
        pasta_.gravarAnsi(QStringLiteral("dados/orcam.ini"), QString::fromUtf8(ini));
        EXPECT_THROW(carregarOrcamento(dados_), Erro);
    }
}

TEST_F(OrcamentoTest, ItemFieldsFollowTheFlagsAndAreCutToTheirWidths) {
    // Most values are longer than their fields, to show where each is cut. The two flags are "S"
    // because the brand and the reference would otherwise stay empty.
    carregar(
        comItens("1",
                 "[PARAMETROS]\nusa_marca=S\nusa_ref=S\n"
                 "[PRODUTO1]\ncodigo=12345678901234\nquantidade=1.234,5678901\nunidade=PACOTE\n"
                 "descricao=Parafuso sextavado|aço inox|M8 x 40\nmarca=Tramontina Pro\n"
                 "referencia=REF-2026-XYZ\np_unit=1.234,56\nliq_unit=1.200,00\n"
                 "desc_unit=34,56\nsubtotal=1.234.567.890,12345\n"));
    EXPECT_EQ(item(0, "codigo"), QStringLiteral("1234567890"));
    // Cut as text after 10 characters, not rounded as a number: "1.234,5678901" keeps
    // "1.234,5678".
    EXPECT_EQ(item(0, "quantidade"), QStringLiteral("1.234,5678"));
    EXPECT_EQ(item(0, "unidade"), QStringLiteral("PAC"));
    // Only the first bar becomes a line break. The second stays in the text as it is.
    EXPECT_EQ(item(0, "descricao"), QStringLiteral("Parafuso sextavado\r\naço inox|M8 x 40"));
    // The cut falls after 11 characters, which leaves the blank that followed the word. The value
    // is not trimmed afterwards.
    EXPECT_EQ(item(0, "marca"), QStringLiteral("Tramontina "));
    EXPECT_EQ(item(0, "referencia"), QStringLiteral("REF-2026-X"));
    EXPECT_EQ(item(0, "p_unit"), QStringLiteral("1.234,56"));
    EXPECT_EQ(item(0, "liq_unit"), QStringLiteral("1.200,00"));
    EXPECT_EQ(item(0, "desc_unit"), QStringLiteral("34,56"));
    // The 15 characters include the points and the comma, so a single decimal is left.
    EXPECT_EQ(item(0, "subtotal"), QStringLiteral("1.234.567.890,1"));
}

TEST_F(OrcamentoTest, CaptionsFollowTheFlagsAndValuesNeedExactlyS) {
    // The same flag is judged in two ways. The caption appears for the values S, s, X and 1, but
    // the item's value is filled only for a capital S, so "s" gives a column with a title and no
    // content. With N a title given in the request is dropped as well.
    const struct {
        const char* nome;
        const char* parametros;  // [PARAMETROS] keys
        const char* tmarca;
        const char* treferencia;
        bool valores;  // brand and reference values filled
    } casos[] = {
        {"S_sem_titulos", "usa_marca=S\nusa_ref=S\n", "Marca", "Referência", true},
        {"S_com_titulos", "usa_marca=S\nusa_ref=S\ntitulo_marca=Fabricante\ntitulo_ref=Cód. fab.\n",
         "Fabricante", "Cód. fab.", true},
        {"minusculas", "usa_marca=s\nusa_ref=s\n", "Marca", "Referência", false},
        {"outra_letra", "usa_marca=X\nusa_ref=1\n", "Marca", "Referência", false},
        {"N", "usa_marca=N\nusa_ref=N\ntitulo_marca=Fabricante\n", "", "", false},
        {"ausentes", "", "", "", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The flags come after the product section here, and they must still govern its fields.
        // The reader therefore cannot depend on the order of the sections.
        carregar(comItens("1", "[PRODUTO1]\nmarca=Vonder\nreferencia=R-1\n[PARAMETROS]\n") +
                 QString::fromUtf8(caso.parametros));
        const auto p = parametros();
        // The parameter must exist even when its caption is off. It is then an empty text, not a
        // missing name.
        EXPECT_EQ(p.at(QStringLiteral("tmarca")), QString::fromUtf8(caso.tmarca));
        EXPECT_EQ(p.at(QStringLiteral("treferencia")), QString::fromUtf8(caso.treferencia));
        EXPECT_EQ(item(0, "marca"), caso.valores ? QStringLiteral("Vonder") : QString());
        EXPECT_EQ(item(0, "referencia"), caso.valores ? QStringLiteral("R-1") : QString());
    }
}

TEST_F(OrcamentoTest, OtherCaptionsAreOnForAnyValueButNOrBlank) {
    // The comparison with N is exact, so a small "n" switches the captions on, just as S or X
    // does.
    const struct {
        const char* valor;
        bool ligado;
    } casos[] = {{"S", true}, {"s", true}, {"X", true}, {"N", false}, {"", false}, {"n", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        // Four flags get the same value and five captions are checked, because usa_desc_unit
        // governs both the discount and the net unit price.
        carregar(comItens("0", "[PARAMETROS]\n") +
                 QStringLiteral("usa_desc_unit=%1\nusa_prazo=%1\nusa_condicao=%1\nusa_forma=%1\n")
                     .arg(QString::fromUtf8(caso.valor)));
        const auto p = parametros();
        const auto texto = [&caso](const char* ligado) {
            return caso.ligado ? QString::fromUtf8(ligado) : QString();
        };
        EXPECT_EQ(p.at(QStringLiteral("tdesconto")), texto("Desconto"));
        EXPECT_EQ(p.at(QStringLiteral("tunit_liq")), texto("Un. Líquido"));
        EXPECT_EQ(p.at(QStringLiteral("tprazo")), texto("Prazo de entrega:"));
        EXPECT_EQ(p.at(QStringLiteral("tcondicao")), texto("Condição de Pagto:"));
        EXPECT_EQ(p.at(QStringLiteral("tforma")), texto("Forma de Pagto:"));
    }
}

TEST_F(OrcamentoTest, HeaderParametersJoinTheIssuerKeysAndPassTheRestAsRead) {
    // The issuer's keys are joined in pairs or threes with fixed separators: a comma between
    // street and district, three blanks before the postal code, two between site and e-mail and
    // between the phones. The client's keys go through one by one.
    carregar(comItens("0",
                      "[EMITENTE]\nnome=Casa São Jorge Ltda\ncnpj=12.345.678/0001-90\nie=123\n"
                      "endereco=Rua Açaí, 10\nbairro=Centro\ncidade=Belém\nuf=PA\ncep=66000-000\n"
                      "site=www.casa.com.br\nemail=loja@casa.com.br\ntel1=(91) 3222-1111\n"
                      "tel2=(91) 98888-7777\n"
                      "[CLIENTE]\nnome=José Simões\ncnpj=123.456.789-09\nie=ISENTO\n"
                      "endereco=Trav. Pará, 5\nbairro=Reduto\ncidade=Ananindeua\nuf=PA\ncep=1\n"
                      "[FINAL]\nnum_dav=000123\nnum_ecf=002\ndata=14/12/2026\nvalidade=10 dias\n"
                      "entrega=5 dias úteis\npagamento=30/60\nforma=Boleto\nvendedor=Inês\n"
                      "subtotal=100,00\ndesconto=5,00\ntotal=95,00\nobs=Frete incluso\n"
                      "tecnico=Otávio\nsolicitado=Márcia\naprovado=Fábio\nparado=Sim\n"));
    const std::map<QString, QString> esperados = {
        {"emitenteNome", "Casa São Jorge Ltda"},
        {"emitenteCnpj", "12.345.678/0001-90"},
        {"emitenteIe", "123"},
        {"emitenteEndereco", "Rua Açaí, 10, Centro"},
        {"emitenteCidade", "Belém, PA   66000-000"},
        {"emitenteSite", "www.casa.com.br  loja@casa.com.br"},
        {"emitenteTelefone", "(91) 3222-1111  (91) 98888-7777"},
        {"clienteNome", "José Simões"},
        {"clienteCnpj", "123.456.789-09"},
        {"clienteIe", "ISENTO"},
        {"clienteEndereco", "Trav. Pará, 5"},
        {"clienteBairro", "Reduto"},
        {"clienteCidade", "Ananindeua"},
        {"clienteUf", "PA"},
        {"numDav", "000123"},
        {"numEcf", "002"},
        {"data", "14/12/2026"},
        {"validade", "10 dias"},
        {"entrega", "5 dias úteis"},
        {"pagamento", "30/60"},
        {"forma", "Boleto"},
        {"vendedor", "Inês"},
        {"subtotal", "100,00"},
        {"desconto", "5,00"},
        {"total", "95,00"},
        {"obs", "Frete incluso"},
        {"tecnico", "Otávio"},
        {"solicitado", "Márcia"},
        {"aprovado", "Fábio"},
        {"parado", "Sim"},
    };
    const auto p = parametros();
    for (const auto& [nome, valorEsperado] : esperados) {
        // Asserted before at() so that a missing parameter is reported by its name. Parameters
        // outside the table, such as the captions, are not examined here.
        ASSERT_TRUE(p.count(nome)) << qPrintable(nome);
        EXPECT_EQ(p.at(nome), valorEsperado) << qPrintable(nome);
    }
}

// Item pictures are not read with the request: each row names its file,
// decoded when drawn (a bitmap by its content, anything else as a JPEG), so
// that no work file is written and nothing is held per item.
TEST_F(OrcamentoTest, ItemPicturesNameTheirFileToBeDecodedWhenDrawn) {
    gravarLogo(pasta_.caminho(QStringLiteral("foto.jpg")), "JPEG");
    // JPEG content under an extension that says nothing, to show that a name not ending in .bmp is
    // marked as a JPEG.
    gravarLogo(pasta_.caminho(QStringLiteral("foto.dat")), "JPEG");
    gravarLogo(pasta_.caminho(QStringLiteral("FOTO.BMP")), "BMP");
    gravarLogo(pasta_.caminho(QStringLiteral("foto.png")), "PNG");
    carregar(comItens("6",
                      "[PRODUTO1]\nimg_prod=foto.jpg\n[PRODUTO2]\nimg_prod=FOTO.BMP\n"
                      "[PRODUTO3]\nimg_prod=foto.png\n[PRODUTO4]\nimg_prod=nao_existe.jpg\n"
                      "[PRODUTO5]\nimg_prod=\n[PRODUTO6]\nimg_prod=foto.dat\n"));
    ASSERT_EQ(dados_.cds_orcamento.recordCount(), 6);
    // The format is empty for the bitmap, whose extension is in capitals here. The PNG file is
    // marked "jpeg" like the others, since its content is not looked at while the request is read.
    const struct {
        const char* arquivo;  // nullptr: no picture
        const char* formato;
    } esperados[] = {{"foto.jpg", "jpeg"}, {"FOTO.BMP", ""}, {"foto.png", "jpeg"},
                     {nullptr, ""},        {nullptr, ""},    {"foto.dat", "jpeg"}};
    const engine::Dataset& cds = dados_.cds_orcamento;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const engine::FileValue* arquivo = cds.file(i, cds.fieldIndex(u"img_prod"));
        if (esperados[i].arquivo == nullptr) {
            EXPECT_EQ(arquivo, nullptr);
            // A file that does not exist and a blank name end the same way: no file reference and
            // an empty field.
            EXPECT_TRUE(cds.bytesEmpty(i, cds.fieldIndex(u"img_prod")));
            continue;
        }
        ASSERT_NE(arquivo, nullptr);
        // The path stays relative, as the request gives it, so it is resolved against the folder
        // that is current when the picture is drawn.
        EXPECT_EQ(arquivo->path, QLatin1String(esperados[i].arquivo));
        EXPECT_EQ(arquivo->format, QByteArray(esperados[i].formato));
    }
    EXPECT_EQ(imagem(1), pasta_.ler(QStringLiteral("FOTO.BMP")));  // read only when asked
    EXPECT_FALSE(pasta_.existe(QStringLiteral("p.bmp")));
}

TEST_F(OrcamentoTest, EmailRequestLeavesCopiesBlindCopiesAndSslEmpty) {
    carregar(comItens("0",
                      "[NOME_ARQ]\nnome_arq=orc 12\n"
                      "[EMAIL]\nemailFrom=loja@example.com\nemailSenha=segredo\nemailPorta=587\n"
                      "emailSmtp=smtp.example.com\nemailTo=cliente@example.com\n"
                      "emailCC=copia@example.com\nemailBCC=oculta@example.com\nemailSSL=S\n"
                      "emailTitulo=Orçamento 12\nemailMsg=Olá!|Segue o orçamento.\n"
                      "confirmaLeitura=S\n"));
    const RequisicaoEmail& email = dados_.email;
    EXPECT_EQ(email.nome_arq, QStringLiteral("orc 12"));
    EXPECT_EQ(email.emailFrom, QStringLiteral("loja@example.com"));
    EXPECT_EQ(email.emailSenha, QStringLiteral("segredo"));
    EXPECT_EQ(email.emailPorta, QStringLiteral("587"));
    EXPECT_EQ(email.emailSmtp, QStringLiteral("smtp.example.com"));
    EXPECT_EQ(email.emailTo, QStringLiteral("cliente@example.com"));
    EXPECT_EQ(email.emailTitulo, QStringLiteral("Orçamento 12"));
    // The bar becomes a single carriage return here, unlike in the item description, where it
    // becomes a carriage return and a line feed.
    EXPECT_EQ(email.emailMsg, QStringLiteral("Olá!\rSegue o orçamento."));
    EXPECT_EQ(email.confirmaLeitura, QStringLiteral("S"));
    // The request gives values for these three keys, so empty fields show that the reader leaves
    // them out and not that they were absent.
    EXPECT_TRUE(email.emailCC.isEmpty());
    EXPECT_TRUE(email.emailBCC.isEmpty());
    EXPECT_TRUE(email.emailSSL.isEmpty());
    // The file name is kept in two places, in the e-mail request and in the quote's own data, and
    // both must agree.
    EXPECT_EQ(dados_.nomeArq, QStringLiteral("orc 12"));
}

TEST_F(OrcamentoTest, TemplateIsChosenByTheTrimmedArguments) {
    // The arguments are compared as text once trimmed, so " 2 " counts as "2" but "03" is not "3"
    // and gets the default template. The third argument matters only with "3", where 1 and 2 have
    // their own templates, and with "4", where 1 has one. Other values fall back to the template
    // of the second argument.
    const struct {
        const char* argumento2;
        const char* argumento3;
        const char* modelo;
    } casos[] = {
        {"", "", ".\\dados\\orcamento.rav"},       {"1", "1", ".\\dados\\orcamento.rav"},
        {"5", "1", ".\\dados\\orcamento.rav"},     {"2", "", ".\\dados\\orc_razao.rav"},
        {" 2 ", "9", ".\\dados\\orc_razao.rav"},   {"3", "", ".\\dados\\orcamento2.rav"},
        {"3", "1", ".\\dados\\orcamento2-1.rav"},  {"3", " 2", ".\\dados\\orcamento2-2.rav"},
        {"3", "3", ".\\dados\\orcamento2.rav"},    {"4", "", ".\\dados\\orcamento_img2.rav"},
        {"4", "1", ".\\dados\\orcamento_img.rav"}, {"4", "2", ".\\dados\\orcamento_img2.rav"},
        {"03", "1", ".\\dados\\orcamento.rav"},
    };
    for (const auto& caso : casos) {
        // The function returns a C string, so the characters have to be compared and not the
        // pointers.
        EXPECT_STREQ(
            modeloOrcamento(QString::fromUtf8(caso.argumento2), QString::fromUtf8(caso.argumento3)),
            caso.modelo)
            << caso.argumento2 << "|" << caso.argumento3;
    }
}

TEST_F(OrcamentoTest, LogoRecordAndParameterFollowThePicture) {
    gravarLogo(pasta_.caminho(QStringLiteral("logo.Bmp")), "BMP");
    gravarLogo(pasta_.caminho(QStringLiteral("logo.jpg")), "JPEG");
    gravarLogo(pasta_.caminho(QStringLiteral("logo.png")), "PNG");
    // A bitmap is used directly and its own path becomes the parameter, while a JPEG is converted
    // and the parameter names l.bmp. The PNG exists but is not loaded: it leaves a record with an
    // empty field and a blank parameter. A missing file or a blank path gives no record.
    const struct {
        const char* caminho;
        int registros;
        const char* parametro;
        bool bytes;
    } casos[] = {
        {"logo.Bmp", 1, "logo.Bmp", true},
        {"logo.jpg", 1, "l.bmp", true},
        {"logo.png", 1, "", false},
        {"nao_existe.jpg", 0, "", false},
        {"", 0, "", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        // New for each case, since carregarLogoOrcamento takes the path from this object. The
        // l.bmp of the JPEG case stays in the folder, so the later blank parameters show that an
        // old work file is not picked up.
        DadosOrcamento dados;
        dados.logoEmpresa = QString::fromUtf8(caso.caminho);
        carregarLogoOrcamento(dados);
        ASSERT_EQ(dados.cds_logo.recordCount(), caso.registros);
        EXPECT_EQ(dados.rvp_orcamento.parameters().value(u"logo_empresa"),
                  QString::fromUtf8(caso.parametro));
        if (caso.registros == 1) {
            // Reading the bytes and asking whether they are empty are separate calls on the
            // dataset, and both must give the same answer.
            EXPECT_EQ(!dados.cds_logo.bytes(0, 0).isEmpty(), caso.bytes);
            EXPECT_EQ(!dados.cds_logo.bytesEmpty(0, 0), caso.bytes);
        }
    }
}

}  // namespace
