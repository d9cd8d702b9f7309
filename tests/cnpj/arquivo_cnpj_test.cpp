// CNPJ.TXT: its lines, the numbering of secondary activities, the code page
// (control characters and what it lacks written as blanks and "?", also
// through the real program against the mock service), and a replacement
// that fails without touching anything.
#include "cnpj/arquivo_cnpj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>

#include "base/erros.h"
#include "servico_cnpj_teste.h"
#include "support/na_pasta_temporaria.h"
#include "support/programa.h"

namespace {

// Gives v1 to v16, each value naming its own line, so that a line shifted or swapped shows up in
// the comparison.
QStringList dezesseis() {
    QStringList valores;
    for (int i = 1; i <= kLinhasArquivoCnpj; ++i) {
        valores.append(QStringLiteral("v%1").arg(i));
    }
    return valores;
}

TEST(ArquivoCnpjTest, SixteenLabelledLinesThenTheNonEmptyActivitiesByNumber) {
    QStringList valores = dezesseis();
    // The CR LF pair has to come out as a single blank, not two.
    valores[1] = QString::fromUtf8("AÇÚCAR\r\nLTDA");
    // An empty value among the sixteen keeps its labelled line, unlike an empty secondary
    // activity, which gets none.
    valores[10] = QString();
    QStringList cnae2;
    for (int k = 1; k <= 11; ++k) {
        // Activities 2 and 5 hold blanks only and are left out, but the others keep their place in
        // the list as their number: c3 is still "CNAE SEC 3" although it is the second one
        // written.
        cnae2.append(k == 2 || k == 5 ? QStringLiteral(" \t") : QStringLiteral("c%1").arg(k));
    }
    const QByteArray bytes = montarArquivoCnpj(valores, cnae2);
    const QList<QByteArray> linhas = bytes.split('\n');
    // Sixteen fixed lines, nine of the eleven activities, and the empty piece after the last line
    // feed. Splitting at the line feed leaves the carriage return on each line, so the comparisons
    // below include it.
    ASSERT_EQ(linhas.size(), 16 + 9 + 1);
    EXPECT_EQ(linhas[0], "EMPRESA TIPO   = v1\r");
    // The expected text is split in two literals because a hexadecimal escape would swallow the C
    // and A that follow it.
    EXPECT_EQ(linhas[1],
              "RAZAO SOCIAL   = A\xC7\xDA"
              "CAR LTDA\r");
    EXPECT_EQ(linhas[10], "UF             = \r");
    EXPECT_EQ(linhas[13], "CNAE PRINCIPAL = v14\r");
    EXPECT_EQ(linhas[15], "TELEFONE       = v16\r");
    EXPECT_EQ(linhas[16], "CNAE SEC 1     = c1\r");
    EXPECT_EQ(linhas[17], "CNAE SEC 3     = c3\r");
    EXPECT_EQ(linhas[18], "CNAE SEC 4     = c4\r");
    EXPECT_EQ(linhas[19], "CNAE SEC 6     = c6\r");
    // A number of two digits pushes the equals sign one column to the right; the blanks after the
    // number are not reduced.
    EXPECT_EQ(linhas[23], "CNAE SEC 10     = c10\r");
    EXPECT_EQ(linhas[24], "CNAE SEC 11     = c11\r");
    EXPECT_EQ(linhas[25], "");
}

// A reader stops at NUL or Ctrl-Z and reads a line per CR LF: no value
// may bring either, whatever the service answered.
TEST(ArquivoCnpjTest, ControlCharactersAreBlanksAndMissingCharactersQuestionMarks) {
    QStringList valores = dezesseis();
    // NUL, U+2028 and U+0085 each stand where a blank is expected. The NUL is added as a QChar
    // because one inside the literal would end the text.
    valores[1] =
        QStringLiteral("PADARIA") + QChar(0) + QString::fromUtf8("SÃO\u2028JOSÉ\u0085LTDA");
    // Both characters outside the code page become one "?" each, even the one that takes two
    // UTF-16 units. The three controls become three blanks, which with the blank already there
    // makes the four before "!".
    valores[4] = QString::fromUtf8("P\u00c3O \u4e2d\U0001F600 \u0001\u001a\u007f!");
    // The two invisible characters at the start become blanks and stay: montarArquivoCnpj does not
    // trim this value.
    valores[7] = QString::fromUtf8("\u200b\u202eSALA\t2");
    // The en dash exists in the code page, as byte 96, and so is kept rather than turned into "?".
    const QByteArray bytes = montarArquivoCnpj(
        valores,
        {QString::fromUtf8("10.91 \u2013 P\u00e3es") + QChar(0) + QString::fromUtf8("\u2029fim")});
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_FALSE(bytes.contains('\x1a'));
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 16 + 1 + 1);
    EXPECT_EQ(linhas[1], "RAZAO SOCIAL   = PADARIA S\xC3O JOS\xC9 LTDA\r");
    EXPECT_EQ(linhas[4], "FANTASIA       = P\xC3O ??    !\r");
    EXPECT_EQ(linhas[7], "COMPLEMENTO    =   SALA 2\r");
    EXPECT_EQ(linhas[16],
              "CNAE SEC 1     = 10.91 \x96 P\xE3"
              "es fim\r");
}

class CnpjTxtNoProgramaTest : public NaPastaTemporaria {};

// What the service answers, through the window's boxes, into the file.
TEST_F(CnpjTxtNoProgramaTest, HostileAnswerWritesNoControlBytes) {
    ServicoCnpj servico;
    QJsonObject empresa = empresaExemplo();
    empresa[QStringLiteral("nome")] =
        QStringLiteral("PADARIA") + QChar(0) + QString::fromUtf8("SÃO\u2028JOSÉ\u0085LTDA \u4e2d");
    empresa[QStringLiteral("complemento")] = QString::fromUtf8("SALA\u001a2\u0000");
    // Code and text are joined by " - " into one activity, and the CR LF inside the text must not
    // start a second line in the file.
    empresa[QStringLiteral("atividades_secundarias")] = QJsonArray{QJsonObject{
        {QStringLiteral("code"), QStringLiteral("47.21-1-02")},
        {QStringLiteral("text"), QString::fromUtf8("Padaria\r\ncom\u0085revenda \U0001F600")}}};
    servico.definirDados({{QStringLiteral("12345678000195"), empresa}});

    OpcoesPrograma opcoes;
    opcoes.pasta = pasta_.caminho();
    opcoes.argumentos = {QStringLiteral("CNPJ"), QStringLiteral("12345678000195")};
    opcoes.ambiente.insert(QStringLiteral("RELATORIOS_CNPJ_SERVICE_URL"), servico.endereco());
    // The countdown after the successful query ends the program.
    opcoes.ambiente.insert(QStringLiteral("RELATORIOS_CNPJ_COUNTDOWN_MS"), QStringLiteral("100"));
    opcoes.limiteMs = 30000;
    // The captcha is typed before the click, since the search reads it from its box.
    opcoes.roteiro = {
        {QStringLiteral("READY: F_CNPJPESQ"), QStringLiteral("type EditCaptcha ABC123")},
        {QString(), QStringLiteral("click ButBuscar")}};
    const ResultadoPrograma r = executarPrograma(opcoes);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QByteArray bytes = pasta_.ler(kArquivoCnpj);
    // Without this an empty or absent file would pass the two checks for control bytes that
    // follow.
    ASSERT_FALSE(bytes.isEmpty()) << r.saidaErro.toStdString();
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_FALSE(bytes.contains('\x1a'));
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 16 + 1 + 1) << bytes.toStdString();
    EXPECT_EQ(linhas[1], "RAZAO SOCIAL   = PADARIA S\xC3O JOS\xC9 LTDA ?\r");
    EXPECT_EQ(linhas[7], "COMPLEMENTO    = SALA 2\r");  // the value comes trimmed
    EXPECT_EQ(linhas[16], "CNAE SEC 1     = 47.21-1-02 - Padaria com revenda ?\r");
}

using GravarArquivoCnpjTest = NaPastaTemporaria;

TEST_F(GravarArquivoCnpjTest, ReplacesTheFileWholeOrFailsLeavingNothing) {
    gravarArquivoCnpj(dezesseis(), {});
    // The second call writes over the first one's file, so the ending checked below proves a
    // replacement.
    gravarArquivoCnpj(dezesseis(), {QStringLiteral("x")});
    EXPECT_TRUE(pasta_.ler(kArquivoCnpj).endsWith("CNAE SEC 1     = x\r\n"));

    PastaTemporaria outra;
    // A folder with the file's name blocks the replacement whatever rights the user running the
    // tests has.
    outra.criarPasta(kArquivoCnpj);
    // gravarArquivoCnpj takes no path and writes in the current folder, so the test has to move
    // there.
    ASSERT_TRUE(QDir::setCurrent(outra.caminho()));
    EXPECT_THROW(gravarArquivoCnpj(dezesseis(), {}), ErroEntradaSaida);
    // Only files are listed: the blocking folder is expected to stay, while a partly written
    // temporary file would appear here.
    EXPECT_EQ(QDir(outra.caminho()).entryList(QDir::Files), QStringList());
}

}  // namespace
