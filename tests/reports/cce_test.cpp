// The real executable running CCE in a scratch installation: the letter it
// renders into nfe/pdf/, the backup it keeps, what it deletes and tells.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "documento_teste.h"
#include "support/programa.h"

namespace {

// The backup differs from the request in its extension alone. A successful run deletes kPedido and
// leaves kCopia, so the tests tell success from failure by which of the two exists.
const QString kPedido = QStringLiteral("nfe/cce.ini");
const QString kCopia = QStringLiteral("nfe/cce.bak");
// These 44 digits serve three checks: they go into the request as chave_nfe, they name the PDF,
// and they must come back from the bars as a string. A test that changes the key has to pass the
// same value to pedido() and to pdf().
const QString kChave = QStringLiteral("35261212345678000190550010000123451234567890");

// Both values go in through one arg() call, which fills %1 and %2 in a single pass, so a "%2"
// inside the key would stay as text. extra is appended after that substitution and lands behind
// the [CCE] keys, so it has to open a section of its own, as "[LOGO]\nlogo_empresa=..." does.
QString pedido(const QString& chave, const QString& correcao, const QString& extra = QString()) {
    return QStringLiteral(
               "[EMITENTE]\nnome_emitente=Padaria São José\ncnpj_emitente=12.345.678/0001-90\n"
               "ie_emitente=123.456.789.110\nendereco_emitente=Rua Conceição, 120\n"
               "bairro_emitente=Vila Açores\ncidade_emitente=Ribeirão Preto\n"
               "cep_emitente=14015-050\nuf_emitente=SP\n"
               "[DESTINATARIO]\nnome_destinatario=Comércio de Frutas Irmãos Araújo\n"
               "cnpj_destinatario=98.765.432/0001-10\nie_destinatario=ISENTO\n"
               "endereco_destinatario=Avenida São João, 1180\nbairro_destinatario=Jardim Goiás\n"
               "cidade_destinatario=Goiânia\ncep_destinatario=74805-100\nuf_destinatario=GO\n"
               "[NFE]\nchave_nfe=%1\nnumero_nfe=000012345\ndata_nfe=14/12/2026\nserie_nfe=001\n"
               "valor_nfe=R$ 1.234,56\n"
               "[CCE]\ndata_cce=14/12/2026 10:32:05\nprotocolo_cce=135260001234567\n"
               "id_cce=ID1101103526121234567800019055001000012345123456789001\nversao_cce=1.00\n"
               "lote_correcao=LT-77\norgao_correcao=35\nambiente_correcao=Homologação\n"
               "seq_correcao=1\ndesc_correcao=%2\n")
               .arg(chave, correcao) +
           extra;
}

// GoogleTest builds a new fixture object for each test, so no test sees the requests, backups or
// PDFs of another. Several runs inside one test do share the folder, and the tests on the backup
// and on long corrections build on that.
class CceTest : public ::testing::Test {
  protected:
    // The job needs both pieces: the failure cases below take away either the template or nfe/pdf
    // and expect status 1.
    void SetUp() override {
        instalarModelo(pasta_, kModoCce);
        pasta_.criarPasta(QStringLiteral("nfe/pdf"));
    }
    ResultadoPrograma executar() {
        return executarPrograma(pasta_.caminho(), {QStringLiteral("CCE")});
    }
    // The file name is the key followed by "-CC-e.pdf", so an empty key leaves just "-CC-e.pdf",
    // the path kept in kModoCce.pdf.
    QString pdf(const QString& chave = kChave) const {
        return pasta_.caminho(QStringLiteral("nfe/pdf/%1-CC-e.pdf").arg(chave));
    }

    PastaTemporaria pasta_;
};

TEST_F(CceTest, RendersEveryValueKeepsABackupDeletesTheRequestAndOpensThePdf) {
    // The "|" in the correction is deliberate input for the line-break check at the end of this
    // test.
    pasta_.gravarAnsi(
        kPedido, pedido(kChave, QStringLiteral("Onde se lê Caixa com 12|leia-se Caixa com 24")));
    const ResultadoPrograma r = executar();

    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << qPrintable(r.saidaErro);
    // Comparing whole lists also fails on a second open, and it pins the path as relative to the
    // installation.
    EXPECT_EQ(r.linhas(QStringLiteral("OPEN: ")),
              QStringList{QStringLiteral("nfe/pdf/%1-CC-e.pdf").arg(kChave)});
    EXPECT_FALSE(pasta_.existe(kPedido));
    // The key is plain digits, which read the same in any single-byte code page, so decoding as
    // Latin-1 is enough to find it.
    EXPECT_TRUE(QString::fromLatin1(pasta_.ler(kCopia)).contains(kChave));
    // Two forms of the text are kept: texto with its line breaks, needed by the "|" check, and
    // simples with every run of blanks and breaks turned into one space, so that a phrase wrapped
    // by the layout is still found.
    const QString texto = textoPdf(pdf());
    const QString simples = texto.simplified();
    // The two company names are expected in capitals although the request gives them in mixed
    // case; the other request values must come out exactly as written.
    for (const char* esperado : {"CARTA DE CORREÇÃO ELETRÔNICA",
                                 "PADARIA SÃO JOSÉ",
                                 "12.345.678/0001-90",
                                 "123.456.789.110",
                                 "Rua Conceição, 120",
                                 "Vila Açores",
                                 "Ribeirão Preto",
                                 "14015-050",
                                 "COMÉRCIO DE FRUTAS IRMÃOS ARAÚJO",
                                 "98.765.432/0001-10",
                                 "ISENTO",
                                 "Avenida São João, 1180",
                                 "Jardim Goiás",
                                 "Goiânia",
                                 "74805-100",
                                 "GO",
                                 "35261212345678000190550010000123451234567890",
                                 "000012345",
                                 "001",
                                 "R$ 1.234,56",
                                 "14/12/2026 10:32:05",
                                 "135260001234567",
                                 "ID1101103526121234567800019055001000012345123456789001",
                                 "1.00",
                                 "LT-77",
                                 "35",
                                 "Homologação",
                                 "CONDIÇÕES DE USO"}) {
        EXPECT_TRUE(simples.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                   << qPrintable(texto);
    }
    // "|" is a line break: the two parts stand on lines of their own
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Onde se lê Caixa com 12\\s*\\n\\s*leia-se Caixa com 24"))))
        << qPrintable(texto);
    EXPECT_EQ(imagensPdf(pdf()), 0);  // no logo (the bar code is drawn, not a picture)
    EXPECT_EQ(paginasPdf(pdf()), 1);
}

// Both requests carry the same key, so both runs aim at the same PDF, while the backup already
// exists when the second one starts.
TEST_F(CceTest, TheFirstRequestStaysTheBackupAndASecondLetterReplacesThePdf) {
    pasta_.gravarAnsi(kPedido, pedido(kChave, QStringLiteral("primeira")));
    // The first run has to succeed, since a failed one makes no backup and the check on "primeira"
    // would then say nothing about keeping it.
    ASSERT_EQ(executar().codigoSaida, 0);
    pasta_.gravarAnsi(kPedido, pedido(kChave, QStringLiteral("segunda")));
    const ResultadoPrograma r = executar();

    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(pasta_.ler(kCopia).contains("primeira"));
    EXPECT_TRUE(textoPdf(pdf()).contains(QStringLiteral("segunda")));
    // Looking for the old text as well proves that the second letter took the place of the first
    // and was not added to it.
    EXPECT_FALSE(textoPdf(pdf()).contains(QStringLiteral("primeira")));
}

// An empty chave_nfe is not an error: the letter is still rendered, and two such requests would
// share one file name.
TEST_F(CceTest, EmptyKeyNamesTheFileAfterTheSuffix) {
    pasta_.gravarAnsi(kPedido, pedido(QString(), QStringLiteral("sem chave")));
    const ResultadoPrograma r = executar();
    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(pasta_.existe(QString::fromUtf8(kModoCce.pdf)));
}

// No request is written here, so the run finds just what SetUp laid out. The message is compared
// whole and carries no kModoCce.prefixo, unlike the failures in the next test. PROMISSORIA and
// ENDERECO treat the same situation as a blank document with status 0.
TEST_F(CceTest, MissingRequestSaysSoAndTouchesNothing) {
    const ResultadoPrograma r = executar();
    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QStringLiteral(
                  "Não existe arquivo de Carta de correção. Crie o arquivo novamente")});
    EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
    EXPECT_FALSE(pasta_.existe(kCopia));
}

// A failed letter keeps the request, makes no backup and opens nothing.
TEST_F(CceTest, FailuresShowThePrefixAndKeepTheRequest) {
    const struct {
        const char* nome;
        // The third key climbs out of the output folder: nfe/pdf/../../fora-CC-e.pdf would be
        // fora-CC-e.pdf at the top of the scratch folder, which is the path the last check of the
        // loop looks for.
        const char* chave;
        const char* removido;  // file or folder taken away first
        const char* trecho;
    } casos[] = {
        {"sem_modelo", "123", "dados/cce.xml", "cce.xml"},
        {"sem_pasta_pdf", "123", "nfe/pdf", ""},
        {"chave_com_caminho", "../../fora", nullptr, "../../fora"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own folder, because what one case removes must not be gone in the
        // next.
        PastaTemporaria pasta;
        instalarModelo(pasta, kModoCce);
        pasta.criarPasta(QStringLiteral("nfe/pdf"));
        // A null removido marks a case in which nothing is taken away.
        if (caso.removido != nullptr) {
            // The entry may be a folder or a file, so both ways of removal are tried:
            // removeRecursively() takes a folder such as nfe/pdf, QFile::remove() a file such as
            // dados/cce.xml, and the call that does not fit has no effect.
            QDir(pasta.caminho(QString::fromUtf8(caso.removido))).removeRecursively();
            QFile::remove(pasta.caminho(QString::fromUtf8(caso.removido)));
        }
        pasta.gravarAnsi(kPedido, pedido(QString::fromUtf8(caso.chave), QStringLiteral("x")));
        const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("CCE")});
        ASSERT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
        // This has to be an ASSERT, as the lines below index mensagens[0].
        ASSERT_EQ(mensagens.size(), 1) << qPrintable(r.saidaErro);
        EXPECT_TRUE(mensagens[0].startsWith(QString::fromUtf8(kModoCce.prefixo)))
            << qPrintable(mensagens[0]);
        EXPECT_TRUE(mensagens[0].contains(QString::fromUtf8(caso.trecho)))
            << qPrintable(mensagens[0]);
        EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
        EXPECT_TRUE(pasta.existe(kPedido));
        EXPECT_FALSE(pasta.existe(kCopia));
        EXPECT_FALSE(QFile::exists(pasta.caminho(QStringLiteral("fora-CC-e.pdf"))));
    }
}

// A correction too long for the first page goes on the next ones, whole;
// every page after the first repeats the letter's identification and the
// access key, in figures and in bars a scanner reads.
TEST_F(CceTest, ALongCorrectionRunsOntoNextPagesThatRepeatTheKey) {
    // The two cases show that lines, not characters, decide the page count: about 2000 characters
    // in 38 lines take two pages, while about 1400 characters in 101 short lines take three.
    const struct {
        const char* nome;
        const char* item;  // one line of the correction
        int tamanho;       // characters of the correction
        int paginas;
    } casos[] = {
        {"segunda_pagina", "Item %1: onde se lê Açúcar cristal 5 kg leia-se 2 kg|", 2000, 2},
        {"alem_da_segunda", "Item %1: 2 kg|", 1400, 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString correcao;
        // tamanho is a lower bound: whole items are added until it is reached. With "Item %1: 2
        // kg|" items 1 to 9 give 117 characters, 10 to 99 bring it to 1377, and items 100 and 101
        // to 1407, where the loop stops.
        for (int i = 1; correcao.size() < caso.tamanho; ++i) {
            correcao += QString::fromUtf8(caso.item).arg(i);
        }
        // Dropping the last "|" keeps the correction from ending in an empty line and makes the
        // number of separators one less than the number of items, which the computation of ultimo
        // relies on.
        correcao.chop(1);
        pasta_.gravarAnsi(kPedido, pedido(kChave, correcao));
        const ResultadoPrograma r = executar();

        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_EQ(paginasPdf(pdf()), caso.paginas);
        const QString texto = textoPdf(pdf());
        const int ultimo = static_cast<int>(correcao.count(u'|')) + 1;
        for (int i = 1; i <= ultimo; ++i) {
            // The colon and blank after the number keep "Item 1: " from being found inside "Item
            // 10: ".
            EXPECT_TRUE(texto.contains(QStringLiteral("Item %1: ").arg(i))) << i;
        }
        for (int pagina = 2; pagina <= caso.paginas; ++pagina) {
            SCOPED_TRACE(pagina);
            const QString topo = textoPaginaPdf(pdf(), pagina).simplified();
            for (const char* esperado : {"CARTA DE CORREÇÃO ELETRÔNICA", "PADARIA SÃO JOSÉ",
                                         "000012345", "CHAVE DE ACESSO DA NF-e"}) {
                EXPECT_TRUE(topo.contains(QString::fromUtf8(esperado))) << esperado;
            }
            EXPECT_TRUE(topo.contains(kChave)) << qPrintable(topo);
            // the header's bars (the top 50 mm of the page at 200 dpi)
            const QImage imagem = paginaPdf(pdf(), pagina, 200);
            // 50 mm at 200 dpi is 50 * 200 / 25.4 = 393.7, so the top 394 pixel rows are searched.
            // Equality with a one-element list means exactly one code is read there, and that it
            // holds the full key.
            EXPECT_EQ(codigosDeBarras(imagem.copy(0, 0, imagem.width(), qRound(50 * 200 / 25.4))),
                      QStringList{kChave});
        }
    }
}

// The logo is converted unless its name ends in ".bmp" exactly; the
// converted l.bmp is deleted when the job ends.
TEST_F(CceTest, LogoInEachFormat) {
    // All three cases end with status 0, so a logo that is not drawn does not fail the letter. The
    // upper-case name holds a real bitmap and still yields no picture.
    const struct {
        const char* arquivo;
        const char* formato;
        int imagens;  // 1 when the logo is drawn
    } casos[] = {
        {"nfe/logo.bmp", "BMP", 1},
        {"nfe/logo.jpg", "JPEG", 1},
        {"nfe/LOGO.BMP", "BMP", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        // QImage::save() creates no folders; nfe/ is there because SetUp made nfe/pdf.
        gravarLogo(pasta_.caminho(QString::fromUtf8(caso.arquivo)), caso.formato);
        pasta_.gravarAnsi(
            kPedido,
            pedido(
                kChave, QStringLiteral("x"),
                QStringLiteral("[LOGO]\nlogo_empresa=%1\n").arg(QString::fromUtf8(caso.arquivo))));
        const ResultadoPrograma r = executar();
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        EXPECT_EQ(imagensPdf(pdf()), caso.imagens);
        // PROMISSORIA behaves differently here: its converted l.bmp is still in the folder after
        // the run, as ConvertedLogoReplacesALinkInsteadOfWritingThroughIt shows.
        EXPECT_FALSE(pasta_.existe(QStringLiteral("l.bmp")));
    }
}

}  // namespace
