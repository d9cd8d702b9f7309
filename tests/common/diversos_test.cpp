/*
 * Exercises a mixed set of helpers: result files and exit status, file size, text splitting, JPEG
 * conversion and drive type. Tests that touch files run in a fixture that makes a fresh scratch
 * folder the current one, because the helpers resolve relative names against it. The pure text and
 * drive tests need no fixture. The exit status is shared by the process, so the test that reads it
 * resets it before and after.
 */
#include "common/diversos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "common/encerramento.h"
#include "common/erros.h"
#include "support/pasta_temporaria.h"

namespace {

// Runs each test inside its own scratch folder: the writers use the current one.
class DiversosTest : public ::testing::Test {
  protected:
    // The old folder is saved before the switch, or TearDown would have nothing to return to.
    void SetUp() override {
        anterior_ = QDir::currentPath();
        QDir::setCurrent(pasta_.caminho());
    }
    // Runs before the members are destroyed, so the scratch folder is no longer the current one
    // when pasta_ goes away.
    void TearDown() override { QDir::setCurrent(anterior_); }

    PastaTemporaria pasta_;
    QString anterior_;
};

}  // namespace

TEST_F(DiversosTest, GravarRetornoKeepsOnlyTheLastLineInTheCodePage) {
    gravarRetorno(QStringLiteral("primeira linha bem mais longa"));
    // Shorter than the line before it, so leftovers of an untruncated file would show.
    gravarRetorno(QString::fromUtf8("Erro: sem conexão"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RET.TXT")), QByteArray("Erro: sem conex\xe3o\r\n"));
}

TEST_F(DiversosTest, GravarRetornoRaisesWhenTheFileCannotBeCreated) {
    // A folder already holding the name blocks the creation of the file.
    pasta_.criarPasta(QStringLiteral("RET.TXT"));
    EXPECT_THROW(gravarRetorno(QStringLiteral("OK")), ErroEntradaSaida);
}

TEST_F(DiversosTest, ResultLinesDecideTheExitStatus) {
    reiniciarEncerramento();
    gravarRetorno(QStringLiteral("AGUARDE ENVIANDO EMAIL..."));
    EXPECT_EQ(codigoSaida(), 0);
    gravarRetorno(QStringLiteral("ERRO: falhou"));
    EXPECT_EQ(codigoSaida(), 1);
    gravarRetorno(QStringLiteral("OK: Email enviado com sucesso."));
    EXPECT_EQ(codigoSaida(), 0);
    // From here an OK line no longer clears the status, unlike after an ERRO line, which the
    // preceding OK did clear.
    registrarFalha();
    gravarRetorno(QStringLiteral("OK"));
    EXPECT_EQ(codigoSaida(), 1);
    reiniciarEncerramento();
}

TEST_F(DiversosTest, GravarRetornoSmsAppendsAfterWhatWasThere) {
    // The earlier content must survive, since each SMS result is added at the end.
    pasta_.gravar(QStringLiteral("RETSMS.TXT"), "antiga\r\n");
    gravarRetornoSms(QStringLiteral("um"));
    gravarRetornoSms(QStringLiteral("dois"));
    EXPECT_EQ(pasta_.ler(QStringLiteral("RETSMS.TXT")), QByteArray("antiga\r\num\r\ndois\r\n"));
}

// Covers a blank name, backslash, slash and bare drive prefixes, and a name too short to have an
// extension.
TEST_F(DiversosTest, GravarMd5NamesTheFileAfterTheArchive) {
    const struct {
        const char* arquivo;
        const char* esperado;
    } casos[] = {
        {"", "matriz.txt"}, {" \t ", "matriz.txt"},         {"C:\\bkp\\dados.rar", "dados.md5"},
        {"ab", ".md5"},     {"D:backup.zip", "backup.md5"}, {"/tmp/x/../../saida.rar", "saida.md5"},
    };
    for (const auto& caso : casos) {
        gravarMd5(QStringLiteral("ABC123"), QString::fromUtf8(caso.arquivo));
        EXPECT_EQ(pasta_.ler(QString::fromUtf8(caso.esperado)), QByteArray("ABC123\r\n"))
            << caso.arquivo;
        // Each case must create its file anew; a leftover would let a later case with the same
        // name pass.
        QFile::remove(pasta_.caminho(QString::fromUtf8(caso.esperado)));
    }
    EXPECT_TRUE(QDir(pasta_.caminho()).entryList(QDir::Files).isEmpty());
}

TEST_F(DiversosTest, TamanhoArquivoInEachUnit) {
    // One and a half mebibytes, so Kb and Mb come out as exact values.
    pasta_.gravar(QStringLiteral("f.bin"), QByteArray(1572864, 'x'));
    const struct {
        const char* unidade;
        double esperado;
    } casos[] = {{"b", 1572864},
                 {"", 1572864},
                 {"Kb", 1536},
                 {"Mb", 1.5},
                 {"Gb", 1572864.0 / 1024 / 1024 / 1024}};
    for (const auto& caso : casos) {
        EXPECT_DOUBLE_EQ(tamanhoArquivo(QStringLiteral("f.bin"), QString::fromUtf8(caso.unidade)),
                         caso.esperado)
            << caso.unidade;
    }
    EXPECT_THROW(tamanhoArquivo(QStringLiteral("falta.bin"), QStringLiteral("b")),
                 ErroEntradaSaida);
}

// Blanks are trimmed before the bars are replaced. In the other order, the carriage return from
// the last bar would itself be trimmed as blank.
TEST(QuebraLinhasTest, TurnsBarsIntoCarriageReturns) {
    EXPECT_EQ(quebraLinhas(QStringLiteral("  linha1|linha2|  ")),
              QStringLiteral("linha1\rlinha2\r"));
    EXPECT_EQ(quebraLinhas(QStringLiteral("\t\r\n")), QString());
    EXPECT_EQ(quebraLinhas(QStringLiteral("||")), QStringLiteral("\r\r"));
}

// Empty fields don't count, so index 1 of 123;;ABC is ABC and index 2 is past the end, which gives
// an empty string. Leading blanks of a field are skipped and trailing ones kept. Line ends
// separate fields as well as the given character.
TEST(PegaCampoTest, FieldsByTheListRules) {
    const struct {
        const char* texto;
        int indice;
        char separador;
        const char* esperado;
    } casos[] = {
        {"123;;ABC", 0, ';', "123"},
        {"123;;ABC", 1, ';', "ABC"},
        {"123;;ABC", 2, ';', ""},
        {"CAIXA D'AGUA;10", 0, ';', "CAIXA DAGUA"},
        {"CAIXA D'AGUA;10", 1, ';', "10"},
        {"", 0, ';', ""},
        {"", 3, ';', ""},
        {"\"a;b\";c", 0, ';', "\"a;b\""},
        {"\"a;b\";c", 1, ';', "c"},
        {"A;  B  ;C", 1, ';', "B  "},
        {"a@x.com|b@y.com", 1, '|', "b@y.com"},
        {" a | \r\n b ", 1, '|', "b "},
        {"x'y'z;w", 0, ';', "xy'z;w"},
        {"o'a;b'c;d", 0, ';', "oa"},
        {"'a;b'c;d", 0, ';', "a"},
        {"p\"sem fim;x", 0, ';', "p\"sem fim;x"},
        {"a\rb\nc", 2, ';', "c"},
        {"   ", 0, ';', ""},
        {";;;", 0, ';', ""},
    };
    // The first apostrophe of the whole text is dropped before splitting, and a remaining quote
    // protects separators up to its partner or the end. So x'y'z;w becomes xy'z;w, where the
    // second apostrophe opens a quote that never closes and the whole text is one field. Double
    // quotes stay in the result.
    for (const auto& caso : casos) {
        EXPECT_EQ(pegaCampo(QString::fromUtf8(caso.texto), caso.indice, QChar(caso.separador)),
                  QString::fromUtf8(caso.esperado))
            << caso.texto << " [" << caso.indice << "]";
    }
}

TEST_F(DiversosTest, JpgParaBmpConvertsARealJpeg) {
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(QColor(200, 30, 30));
    ASSERT_TRUE(imagem.save(pasta_.caminho(QStringLiteral("logo.jpg")), "JPEG"));
    // The image is written as l.bmp although the target says .jpg, and the target is returned
    // unchanged. A caller can't open the returned name to get the bitmap.
    EXPECT_EQ(jpgParaBmp(QStringLiteral("logo.jpg"), QStringLiteral("./l.jpg")),
              QStringLiteral("./l.jpg"));
    const QImage bmp(pasta_.caminho(QStringLiteral("l.bmp")), "BMP");
    EXPECT_EQ(bmp.size(), QSize(40, 20));
    EXPECT_TRUE(pasta_.ler(QStringLiteral("l.bmp")).startsWith("BM"));
}

// Two kinds of failure are kept apart: a source that can't be decoded or found throws, while a
// target that can't be written returns an empty string.
TEST_F(DiversosTest, JpgParaBmpRaisesOnATextFileAndReturnsEmptyWhenSavingFails) {
    pasta_.gravar(QStringLiteral("nao.jpg"), "isto nao e uma imagem");
    EXPECT_THROW(jpgParaBmp(QStringLiteral("nao.jpg"), QStringLiteral("l.bmp")), ErroImagem);
    EXPECT_THROW(jpgParaBmp(QStringLiteral("falta.jpg"), QStringLiteral("l.bmp")), ErroImagem);

    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(pasta_.caminho(QStringLiteral("ok.jpg")), "JPEG"));
    EXPECT_EQ(jpgParaBmp(QStringLiteral("ok.jpg"), QStringLiteral("sem/pasta/l.bmp")), QString());
}

// A path that doesn't exist and an empty one give the same text rather than an exception.
TEST(TipoDriveTest, MissingPathHasNoDrive) {
    EXPECT_EQ(tipoDrive(QStringLiteral("/caminho/que/nao/existe")),
              QStringLiteral("DRIVE NAO EXISTE"));
    EXPECT_EQ(tipoDrive(QString()), QStringLiteral("DRIVE NAO EXISTE"));
}
