// The real executable running PROMISSORIA and ENDERECO in a scratch
// installation: what it renders, what it keeps, what it tells the user; and
// the names CCE and CARNE print upper-cased.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "documento_teste.h"
#include "support/programa.h"

namespace {

// Each test lays out a scratch folder with a template and usually a request, runs the program on
// it as a separate process, and judges the run by its exit code, by the "MSG: " and "OPEN: " lines
// it reports, and by the files left behind. PDFs are read back as text or as a page count. The
// template and request must be in place before the run, and a successful run deletes the request,
// so a repeated run needs it written again. DocumentoTest runs the same checks for the two modes
// given as parameters; the tests after it cover what is particular to one mode, plus the
// upper-cased names of CCE and CARNE.
ResultadoPrograma executar(const PastaTemporaria& pasta, const ModoDocumento& modo) {
    return executarPrograma(pasta.caminho(), {QLatin1String(modo.modo)});
}

// A request of two entries with accents for each mode (written in Windows-1252).
QString pedidoComAcentos(const ModoDocumento& modo) {
    // The mode is recognised by address, not by content: a copy of kModoPromissoria would fall
    // through to the address-label request below. Callers must pass on the reference to the global
    // object.
    if (&modo == &kModoPromissoria) {
        return QStringLiteral(
            "[DOC1]\nnumero=000123/1\nvencimento=15/01/2027\nemissao=14/12/2026\n"
            "valor=R$ 1.250,00\ndia=quinze\nmes=março\nano=dois mil e vinte e sete\n"
            "recebedor=Comércio São João Ltda.\ndoc_recebedor=12.345.678/0001-90\n"
            "valor_extenso=um mil, duzentos e cinquenta reais\nemitente=José Conceição\n"
            "doc_emitente=123.456.789-09\nendereco_emitente=Travessa Açaí, 77 - Belém - PA\n"
            "end_emitente=Rua Ignorada\n"
            "[DOC2]\nnumero=000123/2\nemitente=Inês Simões\n");
    }
    // cidade in the first entry holds two blanks in a row. The render test squeezes blanks in both
    // the expected and the extracted text, so the PDF may show them either way.
    return QStringLiteral(
        "[DOC1]\nnome=Maria Conceição Araújo\nendereco=Rua das Flores, 10\n"
        "cidade=14015-050  Ribeirão Preto - SP\n"
        "[DOC2]\nnome=Inês Simões\nendereco=Av. São João, 1180\ncidade=Goiânia - GO\n");
}

// Words of pedidoComAcentos that the PDF must show, and one it must not.
QStringList textosEsperados(const ModoDocumento& modo) {
    // These lists must change together with pedidoComAcentos. The last entry is the exception:
    // that sentence is not in the request but belongs to the printed note itself, so finding it
    // shows that the form was drawn as well as the data.
    if (&modo == &kModoPromissoria) {
        return {"000123/1",
                "15/01/2027",
                "14/12/2026",
                "R$ 1.250,00",
                "quinze",
                "março",
                "dois mil e vinte e sete",
                "Comércio São João Ltda.",
                "12.345.678/0001-90",
                "um mil, duzentos e cinquenta reais",
                "José Conceição",
                "123.456.789-09",
                "Travessa Açaí, 77 - Belém - PA",
                "000123/2",
                "Inês Simões",
                "pagarei por esta única via de NOTA PROMISSÓRIA"};
    }
    // Values from both sections are listed, so a run that printed just the first label would fail.
    return {"Maria Conceição Araújo",
            "Rua das Flores, 10",
            "14015-050  Ribeirão Preto - SP",
            "Inês Simões",
            "Av. São João, 1180",
            "Goiânia - GO"};
}

// The parameter is a pointer to one of the global modes rather than a copy, which keeps the
// address comparisons in the helpers valid. GoogleTest builds a new fixture for each test and
// mode, so no two of them share pasta_.
class DocumentoTest : public ::testing::TestWithParam<const ModoDocumento*> {
  protected:
    // Installs the template but writes no request. A test that wants a request writes its own, and
    // the missing-request test relies on there being none.
    void SetUp() override {
        pasta_.criarPasta(QStringLiteral("dados"));
        instalarModelo(pasta_, modo());
    }
    const ModoDocumento& modo() const { return *GetParam(); }
    QString caminho(const char* relativo) const { return pasta_.caminho(QLatin1String(relativo)); }
    // Full path on disk, for reading the PDF back. The "OPEN: " line is compared with the relative
    // modo().pdf instead.
    QString pdf() const { return caminho(modo().pdf); }

    // The run ended on the job's message box: prefix + message, status 1, no PDF opened.
    void esperarFalha(const ResultadoPrograma& r, const QString& trecho) {
        // A failed ASSERT here leaves just this helper, and the calling test carries on. Code
        // after a call must therefore not assume that a message exists.
        ASSERT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 1);
        // This check has to stop the helper, because first() on an empty list below would be
        // invalid.
        ASSERT_EQ(r.linhas(QStringLiteral("MSG: ")).size(), 1) << qPrintable(r.saidaErro);
        const QString mensagem = r.linhas(QStringLiteral("MSG: ")).first();
        // The prefix is decoded as UTF-8 because it may hold accents; the file names of a mode go
        // through QLatin1String.
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(modo().prefixo))) << qPrintable(mensagem);
        EXPECT_TRUE(mensagem.contains(trecho)) << qPrintable(mensagem);
        EXPECT_TRUE(r.linhas(QStringLiteral("OPEN: ")).isEmpty());
    }

    PastaTemporaria pasta_;
};

TEST_P(DocumentoTest, RendersTheRequestWithAccentsOpensItAndDeletesTheRequest) {
    pasta_.gravarAnsi(QLatin1String(modo().pedido), pedidoComAcentos(modo()));
    const ResultadoPrograma r = executar(pasta_, modo());

    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << qPrintable(r.saidaErro);
    // Comparing the whole list checks two things: the PDF was opened exactly once, and under its
    // path relative to the working folder.
    EXPECT_EQ(r.linhas(QStringLiteral("OPEN: ")), QStringList{QLatin1String(modo().pdf)});
    EXPECT_FALSE(pasta_.existe(QLatin1String(modo().pedido)));
    // Blanks as a reader sees them: wrapped lines and runs of blanks count as one.
    const QString texto = textoPdf(pdf()).simplified();
    for (const QString& esperado : textosEsperados(modo())) {
        EXPECT_TRUE(texto.contains(esperado.simplified())) << qPrintable(esperado) << "\n"
                                                           << qPrintable(texto);
    }
    // This has force for PROMISSORIA, whose request holds the word; the ENDERECO request has no
    // such line, so there it passes trivially.
    EXPECT_FALSE(texto.contains(QStringLiteral("Ignorada")));  // end_emitente is not a key
}

TEST_P(DocumentoTest, MissingRequestGivesOneBlankDocumentWithoutMessage) {
    const ResultadoPrograma r = executar(pasta_, modo());

    ASSERT_TRUE(r.terminou);
    EXPECT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
    EXPECT_EQ(r.linhas(QStringLiteral("OPEN: ")), QStringList{QLatin1String(modo().pdf)});
    // With no request there are no sections to count, yet one page must still come out.
    EXPECT_EQ(paginasPdf(pdf()), 1);
    if (&modo() == &kModoPromissoria) {  // the note's printed frame, once
        EXPECT_EQ(textoPdf(pdf()).count(QStringLiteral("Assinatura do emitente")), 1);
    }
}

TEST_P(DocumentoTest, MissingTemplateShowsPrefixAndKeepsRequest) {
    // SetUp has just installed this template, so it is taken away again before the run.
    QFile::remove(caminho("dados/") + QLatin1String(modo().modelo));
    pasta_.gravarAnsi(QLatin1String(modo().pedido), pedidoComAcentos(modo()));
    const ResultadoPrograma r = executar(pasta_, modo());

    // The message must name the template file, so that the user can tell which one is missing.
    esperarFalha(r, QLatin1String(modo().modelo));
    // The request is deleted after success alone. Here it must survive, so that the job can be run
    // again once the template is back.
    EXPECT_TRUE(pasta_.existe(QLatin1String(modo().pedido)));
    EXPECT_FALSE(pasta_.existe(QLatin1String(modo().pdf)));
}

// A text of a megabyte in a template is quoted cut short: the message
// stays one readable line that still names the file and the line.
TEST_P(DocumentoTest, OverLongTextInTheTemplateIsQuotedCutShort) {
    QByteArray modelo = pasta_.ler(QStringLiteral("dados/") + QLatin1String(modo().modelo));
    // The page size of the template (A4, Letter, ...) becomes a 1 MiB text.
    const qsizetype inicio = modelo.indexOf("size=\"");
    // Without this stop, a template with no size attribute would give -1, and the replacement
    // below would work on a meaningless range.
    ASSERT_GE(inicio, 0);
    // The 6 skips the characters of size=" so that the search finds the closing quote and not the
    // opening one. With size="A4" at position 100, the search starts at 106 and finds the quote at
    // 108; the replaced length is 108 - 100 + 1 = 9, the whole attribute.
    const qsizetype fim = modelo.indexOf('"', inicio + 6);
    modelo.replace(inicio, fim - inicio + 1, "size=\"" + QByteArray(1024 * 1024, 'x') + '"');
    pasta_.gravar(QStringLiteral("dados/") + QLatin1String(modo().modelo), modelo);
    pasta_.gravarAnsi(QLatin1String(modo().pedido), pedidoComAcentos(modo()));
    const ResultadoPrograma r = executar(pasta_, modo());

    esperarFalha(r, QLatin1String(modo().modelo));
    // value(0) gives an empty string when there is no message, where first() would be invalid. It
    // matters because a failure inside esperarFalha does not end this test.
    const QString mensagem = r.linhas(QStringLiteral("MSG: ")).value(0);
    EXPECT_LT(mensagem.size(), 400) << qPrintable(mensagem.left(400));
    // 1048576 is 1024 * 1024, the length of the text put in: the message reports the full length
    // although it quotes just a part.
    EXPECT_TRUE(mensagem.contains(QStringLiteral("(1048576 caracteres)"))) << qPrintable(mensagem);
}

TEST_P(DocumentoTest, OutputThatCannotBeReplacedFailsAndLeavesItAsItWas) {
    // A folder where the PDF goes stands for a PDF held open by a viewer.
    pasta_.gravar(QLatin1String(modo().pdf) + QStringLiteral("/anterior.txt"), "antes");
    pasta_.gravarAnsi(QLatin1String(modo().pedido), pedidoComAcentos(modo()));
    const ResultadoPrograma r = executar(pasta_, modo());

    // An empty excerpt is contained in any text, so this checks the prefix and leaves the rest of
    // the message open.
    esperarFalha(r, QString());
    EXPECT_TRUE(pasta_.existe(QLatin1String(modo().pedido)));
    EXPECT_EQ(pasta_.ler(QLatin1String(modo().pdf) + QStringLiteral("/anterior.txt")), "antes");
    // QDir::Files leaves out the folder standing in for the PDF. What may remain are the request
    // (.ini) and the template (.xml); anything else counts as a leftover.
    const QStringList restos = QDir(caminho("dados")).entryList(QDir::Files | QDir::Hidden);
    for (const QString& nome : restos) {  // no temporary file left behind
        EXPECT_TRUE(nome.endsWith(QLatin1String(".ini")) || nome.endsWith(QLatin1String(".xml")))
            << qPrintable(nome);
    }
}

// A request that exists but cannot be read (here a link to a file whose
// reading fails) stops the job with its message, whether it was read ahead
// on a thread of its own (ENDERECO) or by the job; no PDF comes out.
TEST_P(DocumentoTest, ARequestThatCannotBeReadFailsWithTheJobsMessage) {
    pasta_.criarPasta(QStringLiteral("dados"));
    // On Linux this file can be opened by the process itself, but reading from its start fails
    // because address 0 is not mapped. The request thus exists and fails at the read, unlike a
    // missing one, which gives a blank document.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), caminho(modo().pedido)));
    const ResultadoPrograma r = executar(pasta_, modo());

    esperarFalha(r, QStringLiteral("Não foi possível ler o arquivo"));
    EXPECT_FALSE(pasta_.existe(QLatin1String(modo().pdf)));
}

TEST_P(DocumentoTest, PreviousPdfIsReplaced) {
    pasta_.gravar(QLatin1String(modo().pdf), "old pdf");
    pasta_.gravarAnsi(QLatin1String(modo().pedido), pedidoComAcentos(modo()));
    const ResultadoPrograma r = executar(pasta_, modo());

    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    // The old content lacks the PDF signature, so finding it shows that the file was really
    // rewritten.
    EXPECT_TRUE(pasta_.ler(QLatin1String(modo().pdf)).startsWith("%PDF-"));
}

TEST_P(DocumentoTest, MalformedRequestsNeitherCrashNorHang) {
    QByteArray binario(4096, '\0');
    for (int i = 0; i < binario.size(); ++i) {
        // 131 is odd, so each run of 256 steps yields every byte value once: 7, 138, 13 and so on.
        // The 4096 bytes repeat that cycle 16 times and include NUL, CR, LF and brackets.
        binario[i] = static_cast<char>((i * 131 + 7) % 256);
    }
    static const char kControles[] = "[DOC1]\r\nnome=a\0b\x01\x1f\r\nnumero=\x7f\x81\x9d\r\n";
    const std::pair<const char*, QByteArray> casos[] = {
        {"binario", binario},
        {"linha_de_10_MB", "[DOC1]\r\nnome=" + QByteArray(10 * 1024 * 1024, 'A') +
                               "\r\nnumero=" + QByteArray(10 * 1024 * 1024, 'B') + "\r\n"},
        {"secoes_sem_chaves", "[DOC1]\r\n[DOC2]\r\n[LOGO]\r\n"},
        {"nul_e_controles", QByteArray(kControles, sizeof kControles - 1)},
    };
    for (const auto& [nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        // SetUp runs once for all the cases, so a PDF from the previous case must go, or its pages
        // could be counted for this one.
        QFile::remove(pdf());
        pasta_.gravar(QLatin1String(modo().pedido), bytes);
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta_.caminho();
        opcoes.argumentos = QStringList{QLatin1String(modo().modo)};
        // Two minutes for each case, as one of them carries two values of 10 MiB.
        opcoes.limiteMs = 120000;
        const ResultadoPrograma r = executarPrograma(opcoes);

        ASSERT_TRUE(r.terminou);
        // Either outcome is accepted, but nothing in between: a crash shows up as a status other
        // than 0 or 1 and fails below.
        if (r.codigoSaida == 0) {  // rendered what it could
            EXPECT_GE(paginasPdf(pdf()), 1);
        } else {  // or failed with the job's message, keeping the request
            EXPECT_EQ(r.codigoSaida, 1) << qPrintable(r.saidaErro.left(2000));
            EXPECT_TRUE(pasta_.existe(QLatin1String(modo().pedido)));
        }
    }
}

// The mode keyword becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modos, DocumentoTest, ::testing::Values(&kModoPromissoria, &kModoEndereco),
                         [](const auto& info) { return std::string(info.param->modo); });

TEST(PromissoriaTest, SectionsAndLogoAsTheNotesShowThem) {
    PastaTemporaria pasta;
    instalarModelo(pasta, kModoPromissoria);
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(pasta.caminho(QStringLiteral("dados/MARCA.BMP")), "BMP"));
    // Section names match in any case ([doc1]), and the notes end at the first gap: DOC3 is
    // missing, so DOC4 is not printed and two notes come out.
    pasta.gravarAnsi(QStringLiteral("dados/promissoria.ini"),
                     QStringLiteral("[doc1]\nnumero=N-UM\n[DOC2]\nnumero=N-DOIS\n[DOC4]\n"
                                    "numero=N-QUATRO\n[LOGO]\nlogo_empresa=dados/MARCA.BMP\n"));
    const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("promissoria")});

    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    const QString texto = textoPdf(pasta.caminho(QStringLiteral("dados/promissoria.pdf")));
    // The first half is needed because a missing N-UM gives -1, which would also be less than the
    // position of N-DOIS.
    EXPECT_TRUE(texto.indexOf(QStringLiteral("N-UM")) >= 0 &&
                texto.indexOf(QStringLiteral("N-UM")) < texto.indexOf(QStringLiteral("N-DOIS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("N-QUATRO")));
    EXPECT_EQ(texto.count(QStringLiteral("Assinatura do emitente")), 2);
    EXPECT_FALSE(pasta.existe(QStringLiteral("l.bmp")));  // a bitmap is not converted
    // the logo is drawn: the page holds an image
    QProcess imagens;
    // pdfimages is one of the poppler command-line tools and must be on the PATH; if it cannot
    // start, waitForFinished returns false and the test stops there.
    imagens.start(
        QStringLiteral("pdfimages"),
        {QStringLiteral("-list"), pasta.caminho(QStringLiteral("dados/promissoria.pdf"))});
    ASSERT_TRUE(imagens.waitForFinished(30000));
    // A row of the listing can hold the word "image" more than once, so the count is a lower bound
    // and not the number of pictures.
    EXPECT_GE(QString::fromUtf8(imagens.readAllStandardOutput()).count(QStringLiteral("image")), 1);
}

TEST(EnderecoTest, StreetAndCityPrintOnTwoLinesUnderTheName) {
    PastaTemporaria pasta;
    instalarModelo(pasta, kModoEndereco);
    pasta.gravarAnsi(QStringLiteral("dados/endereco.ini"),
                     QStringLiteral("[DOC1]\nnome=Ana Tavares\nendereco=Rua das Flores, 10\n"
                                    "cidade=Campinas - SP\n"));
    const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("ENDERECO")});

    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    // Empty lines are dropped, so the offsets +1 and +2 below count printed lines, whatever
    // vertical space lies between them.
    const QStringList linhas = textoPdf(pasta.caminho(QStringLiteral("dados/endereco.pdf")))
                                   .split(u'\n', Qt::SkipEmptyParts);
    // Gives the index of the first line holding trecho, or -1 if none does.
    const auto posicao = [&](const QString& trecho) {
        for (int i = 0; i < linhas.size(); ++i) {
            if (linhas[i].contains(trecho)) {
                return i;
            }
        }
        return -1;
    };
    const int nome = posicao(QStringLiteral("Ana Tavares"));
    ASSERT_GE(nome, 0);
    EXPECT_EQ(posicao(QStringLiteral("Rua das Flores, 10")), nome + 1);
    EXPECT_EQ(posicao(QStringLiteral("Campinas - SP")), nome + 2);
}

TEST(EnderecoTest, ThirtyLabelsFillOnePageAndTheThirtyFirstStartsAnother) {
    for (const int quantidade : {30, 31}) {
        PastaTemporaria pasta;
        instalarModelo(pasta, kModoEndereco);
        QString pedido;
        for (int i = 1; i <= quantidade; ++i) {
            // arg(i) fills all three %1 at once, so label 7 reads DOC7, Pessoa 7, Rua 7. The
            // numbers must run without a gap, since sections after one are not printed.
            pedido +=
                QStringLiteral("[DOC%1]\nnome=Pessoa %1\nendereco=Rua %1\ncidade=Cidade\n").arg(i);
        }
        pasta.gravarAnsi(QStringLiteral("dados/endereco.ini"), pedido);
        const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("ENDERECO")});
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        // The two runs pin the limit from both sides: 30 labels must not spill over, and the 31st
        // must not be lost or squeezed in.
        EXPECT_EQ(paginasPdf(pasta.caminho(QStringLiteral("dados/endereco.pdf"))),
                  quantidade == 30 ? 1 : 2);
    }
}

}  // namespace

// A request saved as UTF-8 or UTF-16 with a byte-order mark, or with CR
// line ends, prints its labels like one in the code page.
TEST(EnderecoTest, RequestEncodingsAndLineEndsPrintTheSameLabel) {
    const QString pedido = QStringLiteral(
        "[DOC1]\r\nnome=Conceição Araújo\r\nendereco=Rua das Flores, 10\r\n"
        "cidade=Goiânia - GO\r\n");
    QByteArray utf16 = "\xFF\xFE";
    // Writes the low byte first whatever the byte order of the machine: "ç" (U+00E7) becomes E7
    // 00, in line with the FF FE mark in front.
    for (const QChar c : pedido) {
        utf16 += static_cast<char>(c.unicode() & 0xFF);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    // The CR case has no mark, so it is read in the code page. Its accented letters have the same
    // bytes in Latin-1 and Windows-1252, which is why toLatin1 serves here.
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + pedido.toUtf8()},
        {"UTF-16LE with mark", utf16},
        {"CR only",
         QString(pedido).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).toLatin1()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTemporaria pasta;
        instalarModelo(pasta, kModoEndereco);
        pasta.gravar(QStringLiteral("dados/endereco.ini"), caso.bytes);
        const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("ENDERECO")});
        ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
        const QString texto = textoPdf(pasta.caminho(QStringLiteral("dados/endereco.pdf")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Conceição Araújo"))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("Goiânia - GO"))) << qPrintable(texto);
    }
}

// The converted logo l.bmp replaces a symbolic link standing in its place
// instead of writing into the link's target.
TEST(PromissoriaTest, ConvertedLogoReplacesALinkInsteadOfWritingThroughIt) {
    PastaTemporaria pasta;
    instalarModelo(pasta, kModoPromissoria);
    QImage logo(60, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // A JPEG is used because it has to be converted to l.bmp; a bitmap logo leaves no such file,
    // and the link would never be touched.
    ASSERT_TRUE(logo.save(pasta.caminho(QStringLiteral("dados/marca.jpg")), "JPEG"));
    pasta.gravar(QStringLiteral("alvo.txt"), "intocado");
    ASSERT_TRUE(QFile::link(pasta.caminho(QStringLiteral("alvo.txt")),
                            pasta.caminho(QStringLiteral("l.bmp"))));
    pasta.gravarAnsi(QStringLiteral("dados/promissoria.ini"),
                     QStringLiteral("[DOC1]\nnumero=N-UM\n[LOGO]\nlogo_empresa=dados/marca.jpg\n"));

    const ResultadoPrograma r = executarPrograma(pasta.caminho(), {QStringLiteral("PROMISSORIA")});

    ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
    // The three checks belong together: the target kept its text, the link is gone, and the 60 x
    // 20 picture in its place is the converted logo and not an empty file.
    EXPECT_EQ(pasta.ler(QStringLiteral("alvo.txt")), "intocado");
    EXPECT_FALSE(QFileInfo(pasta.caminho(QStringLiteral("l.bmp"))).isSymLink());
    EXPECT_EQ(QImage(pasta.caminho(QStringLiteral("l.bmp"))).size(), QSize(60, 20));
}

namespace {

// Names a document prints upper-cased (the correction letter's issuer and
// recipient, the booklet's shop) keep their accented letters upper-cased
// too, read back from the PDFs; signs without a capital stay as written.
TEST(MaiusculasTest, UpperCasedNamesKeepTheirAccents) {
    // The last row holds the hard cases. Full Unicode upper-casing would turn ß into SS and µ into
    // a Greek capital letter, yet both must stay; œ, š and ÿ have capitals in Windows-1252 and
    // must change.
    const struct {
        const char* valor;
        const char* impresso;
    } casos[] = {
        {"Padaria São José Ltda.", "PADARIA SÃO JOSÉ LTDA."},
        {"Irmãos Araújo & Cia", "IRMÃOS ARAÚJO & CIA"},
        {"Rua da Conceição, 12", "RUA DA CONCEIÇÃO, 12"},
        {"pêssego à vôo über ñ", "PÊSSEGO À VÔO ÜBER Ñ"},
        {"œ š ÿ ß 5µg", "Œ Š Ÿ ß 5µG"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.impresso);
        const QString valor = QString::fromUtf8(caso.valor);
        const QString impresso = QString::fromUtf8(caso.impresso);
        {
            PastaTemporaria pasta;
            instalarModelo(pasta, kModoCce);
            pasta.criarPasta(QStringLiteral("nfe/pdf"));
            pasta.gravarAnsi(QLatin1String(kModoCce.pedido),
                             QStringLiteral("[EMITENTE]\nnome_emitente=%1\n"
                                            "[DESTINATARIO]\nnome_destinatario=%1\n")
                                 .arg(valor));
            const ResultadoPrograma r = executar(pasta, kModoCce);
            ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
            const QString texto = textoPdf(pasta.caminho(QLatin1String(kModoCce.pdf))).simplified();
            // The same value goes in as issuer and as recipient, so it must appear exactly twice;
            // a count of 1 would mean that one of them was printed differently.
            EXPECT_EQ(texto.count(impresso), 2) << qPrintable(texto);
        }
        {
            PastaTemporaria pasta;
            instalarModelo(pasta, kModoCarne);
            pasta.criarPasta(QStringLiteral("saida"));
            pasta.gravarAnsi(QLatin1String(kModoCarne.pedido),
                             QStringLiteral("[EMPRESA]\nempresa=%1\nendereco=%1\ncidade=%1\n"
                                            "[Carne1]\nparcela=1\n")
                                 .arg(valor));
            // CARNE takes its output path as the second argument, so executar, which passes the
            // mode alone, does not fit here.
            const ResultadoPrograma r = executarPrograma(
                pasta.caminho(),
                {QLatin1String(kModoCarne.modo), QString::fromUtf8(kModoCarne.pdf)});
            ASSERT_EQ(r.codigoSaida, 0) << qPrintable(r.saidaErro);
            const QString texto =
                textoPdf(pasta.caminho(QString::fromUtf8(kModoCarne.pdf))).simplified();
            // the shop's name on both parts, its address and city on the customer's
            EXPECT_EQ(texto.count(impresso), 4) << qPrintable(texto);
        }
    }
}

}  // namespace
