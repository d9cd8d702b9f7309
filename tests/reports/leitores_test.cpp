// The request readers of PROMISSORIA and ENDERECO, run in-process and checked
// on the datasets the templates read.
#include <QByteArray>
#include <QFile>
#include <QImage>

#include "leitura_pedido.h"
#include "reports/endereco.h"
#include "reports/promissoria.h"

namespace {

// Writes small INI requests into the scratch folder, runs the PROMISSORIA and ENDERECO readers on
// them, and compares the resulting datasets field by field. The fixture makes that folder current,
// so a request and its pictures must be in place before the reader is called. One table of section
// layouts serves both readers, with the key name put in by secoes. The logo test also checks which
// work file the reader leaves behind, and the extension test calls extensaoArquivo alone, without
// the folder.
struct CasoSecoes {
    const char* nome;
    const char* ini;        // DOCn sections holding only the key "nome"/"numero"
    QStringList esperados;  // values read, in order
};

// "[DOC1]\nx=1\n..." with the key of the mode.
QString secoes(const char* modelo, const char* chave) {
    // With the key "numero", "[DOC1]\n$=um\n" becomes "[DOC1]\nnumero=um\n". The replacement
    // covers the whole text, so a value in the table must not contain "$".
    return QString::fromUtf8(modelo).replace(QStringLiteral("$"), QLatin1String(chave));
}

// Reading starts at DOC1 and goes up by one: with 1, 2 and 4 present it ends after "dois", and
// with DOC2 alone it yields no record. A "[]" header does not end the run, and the "x" under it
// reaches no record.
const CasoSecoes kCasosSecoes[] = {
    {"lacuna_ignora_o_resto", "[DOC1]\n$=um\n[DOC2]\n$=dois\n[DOC4]\n$=quatro\n", {"um", "dois"}},
    {"nome_sem_distincao_de_caixa", "[doc1]\n$=um\n", {"um"}},
    {"secao_vazia_encerra", "[DOC1]\n$=um\n[DOC2]\n[DOC3]\n$=tres\n", {"um"}},
    {"sem_doc1", "[DOC2]\n$=dois\n", {}},
    {"cabecalho_em_branco", "[DOC1]\n$=um\n[]\n$=x\n[DOC2]\n$=dois\n", {"um", "dois"}},
};

}  // namespace

TEST_F(LeituraPedidoTest, NumberedSectionsStopAtTheFirstMissingOrEmptyOne) {
    for (const CasoSecoes& caso : kCasosSecoes) {
        SCOPED_TRACE(caso.nome);
        pasta_.gravarAnsi(QStringLiteral("dados/promissoria.ini"), secoes(caso.ini, "numero"));
        // Declared inside the loop so that the count checked below cannot include records of the
        // previous case.
        DadosPromissoria promissoria;
        carregarPromissoria(promissoria);
        pasta_.gravarAnsi(QStringLiteral("dados/endereco.ini"), secoes(caso.ini, "nome"));
        DadosEndereco endereco;
        carregarEndereco(endereco);

        const engine::Dataset& notas = promissoria.cds_promiss;
        const engine::Dataset& etiquetas = endereco.cds_endereco;
        // The count is asserted first because the loop below indexes the records up to the
        // expected size.
        ASSERT_EQ(notas.recordCount(), caso.esperados.size());
        ASSERT_EQ(etiquetas.recordCount(), caso.esperados.size());
        for (int i = 0; i < caso.esperados.size(); ++i) {
            EXPECT_EQ(valor(notas, i, "numero"), caso.esperados[i]);
            EXPECT_EQ(valor(etiquetas, i, "nome"), caso.esperados[i]);
        }
    }
}

TEST_F(LeituraPedidoTest, PromissoryNoteKeysFillTheirFieldsCutToWidth) {
    // The request holds both end_emitente and endereco_emitente. The field end_emitente must come
    // from the second, so "ignorada" must not turn up. The 250 letters of valor_extenso exceed its
    // width and must come back as the first 200.
    pasta_.gravarAnsi(QStringLiteral("dados/promissoria.ini"),
                      QStringLiteral("[DOC1]\nnumero=12/1\nvencimento=15/01/2027\n"
                                     "emissao=14/12/2026\nvalor=R$ 10,00\ndia=quinze\n"
                                     "mes=janeiro\nano=dois mil\nrecebedor=Loja São João\n"
                                     "doc_recebedor=12.345\nvalor_extenso=%1\n"
                                     "emitente=José Simões\ndoc_emitente=123-09\n"
                                     "end_emitente=ignorada\nendereco_emitente=Rua Açaí, 7\n")
                          .arg(QString(250, u'x')));
    DadosPromissoria dados;
    carregarPromissoria(dados);

    const engine::Dataset& notas = dados.cds_promiss;
    ASSERT_EQ(notas.recordCount(), 1);
    const std::pair<const char*, QString> esperados[] = {
        {"numero", "12/1"},
        {"vencimento", "15/01/2027"},
        {"emissao", "14/12/2026"},
        {"valor", "R$ 10,00"},
        {"dia", "quinze"},
        {"mes", "janeiro"},
        {"ano", "dois mil"},
        {"recebedor", "Loja São João"},
        {"doc_recebedor", "12.345"},
        {"valor_extenso", QString(200, u'x')},
        {"emitente", "José Simões"},
        {"doc_emitente", "123-09"},
        {"end_emitente", "Rua Açaí, 7"},
    };
    for (const auto& [campo, esperado] : esperados) {
        EXPECT_EQ(valor(notas, 0, campo), esperado) << campo;
    }
    EXPECT_EQ(dados.cds_logo.recordCount(), 0);  // no LOGO section
}

TEST_F(LeituraPedidoTest, AddressJoinsStreetAndCityWithACarriageReturn) {
    // The third street has 299 letters. With the carriage return it reaches 300, so the join comes
    // before the cut and the whole city falls off.
    pasta_.gravarAnsi(QStringLiteral("dados/endereco.ini"),
                      QStringLiteral("[DOC1]\nnome=Ana\nendereco=Rua das Flores, 10\n"
                                     "cidade=Campinas - SP\ncep=13000-000\n"
                                     "[DOC2]\nnome=Sem cidade\nendereco=Rua Goiás, 5\n"
                                     "[DOC3]\nnome=Longo\nendereco=%1\ncidade=Belém - PA\n")
                          .arg(QString(299, u'r')));
    DadosEndereco dados;
    carregarEndereco(dados);

    const engine::Dataset& etiquetas = dados.cds_endereco;
    ASSERT_EQ(etiquetas.recordCount(), 3);
    EXPECT_EQ(valor(etiquetas, 0, "endereco"), QStringLiteral("Rua das Flores, 10\rCampinas - SP"));
    // The city has moved into the address field, so its own field stays empty. The cep is given in
    // the request too and is not filled either.
    EXPECT_EQ(valor(etiquetas, 0, "cidade"), QString());
    EXPECT_EQ(valor(etiquetas, 0, "cep"), QString());
    // The separator is added even when the section has no cidade key, so the address ends in a
    // bare carriage return.
    EXPECT_EQ(valor(etiquetas, 1, "endereco"), QStringLiteral("Rua Goiás, 5\r"));
    EXPECT_EQ(valor(etiquetas, 2, "endereco"), QString(299, u'r') + u'\r');  // cut at 300
}

TEST_F(LeituraPedidoTest, PromissoryLogoExtensionIsComparedAfterUpperCasing) {
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    ASSERT_TRUE(imagem.save(pasta_.caminho(QStringLiteral("LOGO.BMP")), "BMP"));
    ASSERT_TRUE(imagem.save(pasta_.caminho(QStringLiteral("logo.jpeg")), "JPEG"));
    // The extension promises a JPEG but the content cannot be decoded, which gives a record with
    // an empty field instead of no record.
    pasta_.gravar(QStringLiteral("estragado.jpg"), QByteArray("not a picture"));

    struct Caso {
        const char* logo;
        int registros;    // records of cds_logo
        bool convertido;  // l.bmp written and loaded
        bool vazio;       // record with a cleared field
    };
    const Caso casos[] = {
        {"LOGO.BMP", 1, false, false},
        {"logo.jpeg", 1, true, false},
        {"estragado.jpg", 1, false, true},
        {"nao_existe.bmp", 0, false, false},
        {"", 0, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.logo);
        // The logo.jpeg case writes l.bmp. Without this removal the next cases, which expect no
        // such file, would find the old one.
        QFile::remove(pasta_.caminho(QStringLiteral("l.bmp")));
        pasta_.gravarAnsi(QStringLiteral("dados/promissoria.ini"),
                          QStringLiteral("[DOC1]\nnumero=1\n[LOGO]\nlogo_empresa=%1\n")
                              .arg(QLatin1String(caso.logo)));
        DadosPromissoria dados;
        carregarPromissoria(dados);

        const engine::Dataset& logo = dados.cds_logo;
        // The path is kept as written in the request, even when the file does not exist.
        EXPECT_EQ(dados.logoEmpresa, QLatin1String(caso.logo));
        ASSERT_EQ(logo.recordCount(), caso.registros);
        EXPECT_EQ(pasta_.existe(QStringLiteral("l.bmp")), caso.convertido);
        if (caso.registros == 1) {
            const QByteArray& bytes = logo.bytes(0, logo.fieldIndex(u"logo_empresa"));
            // After a conversion the field must hold the bytes of l.bmp, not those of the JPEG it
            // was made from.
            const QString origem =
                caso.convertido ? QStringLiteral("l.bmp") : QLatin1String(caso.logo);
            EXPECT_EQ(bytes, caso.vazio ? QByteArray() : pasta_.ler(origem));
        }
    }
}

TEST(ExtensaoArquivoTest, TakesTheLastDotOfTheFileNameOnly) {
    // A dot in a folder name does not count, so "C:\a.b\logo" has no extension, while a name that
    // is just ".bmp" is all extension. The case is kept as written, which leaves folding it to the
    // caller.
    const std::pair<const char*, const char*> casos[] = {
        {"C:\\logos\\marca.BMP", ".BMP"},
        {"dados/logo.jpg", ".jpg"},
        {"C:\\a.b\\logo", ""},
        {"logo", ""},
        {".bmp", ".bmp"},
        {"c:logo.x.bmp", ".bmp"},
    };
    for (const auto& [caminho, extensao] : casos) {
        EXPECT_EQ(extensaoArquivo(QLatin1String(caminho)), QLatin1String(extensao)) << caminho;
    }
}
