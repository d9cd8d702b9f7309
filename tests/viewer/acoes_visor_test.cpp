// The viewer's "Salvar" and "Enviar Email" through the real program, driven
// as a person would: the save dialog answered or cancelled in both modes, a
// failed save, a report that went missing, and a text report e-mailed to
// the local SMTP test server through the compose dialog.
#include <gtest/gtest.h>

#include <QProcess>

#include "../email/mensagem_lida.h"
#include "../email/servidor_smtp_teste.h"
#include "common/texto_ansi.h"
#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

// Each line carries an accented letter, so a report read in the wrong code page shows up in the
// comparisons with the PDF text.
const QString kTexto = QString::fromUtf8(
    "Relatório de vendas\r\n"
    "primeira venda: café\r\n"
    "segunda venda: pão\r\n");

// Takes the PDF as bytes, not a path, so an attachment that exists only inside a received message
// can be read like a saved file. The two "-" make pdftotext read standard input and write standard
// output. If the tool can't start, the result is empty and the checks on it fail.
QString textoPdf(const QByteArray& pdf) {
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    processo.write(pdf);
    // pdftotext needs the end of its input before it can finish; with the channel left open it
    // would wait until the 30 seconds ran out.
    processo.closeWriteChannel();
    processo.waitForFinished(30000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Opens the viewer on argumentos and carries out the script after it shows.
ResultadoPrograma executarVisor(const PastaTemporaria& pasta, const QStringList& argumentos,
                                QList<PassoRoteiro> roteiro) {
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = argumentos;
    // The program's home and temporary folders both lie inside the scratch folder, so a run leaves
    // nothing outside it and the e-mail test can find tmp/Relatorio.pdf.
    opcoes.ambiente.insert(QStringLiteral("HOME"), pasta.caminho());
    opcoes.ambiente.insert(QStringLiteral("TMPDIR"), pasta.caminho(QStringLiteral("tmp")));
    // A step pairs the output to wait for with the command to give, and either may be empty. This
    // one only waits for the viewer's window, so the caller's first click can't come before it;
    // the closing step ends the program, which terminou then confirms.
    roteiro.prepend({QStringLiteral("WINDOW: frm_view_rel"), QString()});
    roteiro.append({QString(), QStringLiteral("close")});
    opcoes.roteiro = roteiro;
    return executarPrograma(opcoes);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own scratch folder
// holding just the text report and an empty tmp.
class AcoesVisorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), kTexto);
        // The placeholder file is there to make the tmp folder exist before TMPDIR names it.
        pasta.gravar(QStringLiteral("tmp/.keep"), QByteArray());
    }
    PastaTemporaria pasta;
};

// One run clicks save twice: the first dialog is cancelled, the second answered with a path. Two
// dialogs but a single message show that cancelling ended silently and left the action usable.
TEST_F(AcoesVisorTest, SavesATextReportAsPdfOrNothingWhenCancelled) {
    const QString destino = pasta.caminho(QStringLiteral("salvo.pdf"));
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("dados/vendas.txt")},
                      {{QString(), QStringLiteral("click actSave")},
                       {QStringLiteral("DIALOG: save"), QStringLiteral("cancel")},
                       {QString(), QStringLiteral("click actSave")},
                       {QStringLiteral("DIALOG: save"), QStringLiteral("answer ") + destino},
                       {QStringLiteral("MSG: "), QString()}});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QStringList dialogos = r.linhas(QStringLiteral("DIALOG: "));
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("save Salvar como suggested=")));
    // The suggested name is the report's base name in capitals with a small extension: vendas.txt
    // gives VENDAS.pdf.
    EXPECT_TRUE(dialogos[0].endsWith(QStringLiteral("/VENDAS.pdf"))) << dialogos[0].toStdString();
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QStringLiteral("Documento salvo com sucesso.")});
    const QString texto = textoPdf(pasta.ler(QStringLiteral("salvo.pdf")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Relatório de vendas"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("segunda venda: pão")));
}

// A first run with P makes dados/VENDAS.PDF from the text report; the second opens that PDF in the
// viewer and saves it twice, once to a good path and once into a folder that doesn't exist.
TEST_F(AcoesVisorTest, SavesAPdfReportAsACopyAndSaysWhyASaveFailed) {
    ASSERT_EQ(
        executarPrograma(pasta.caminho(), {QStringLiteral("RELATORIO"),
                                           QStringLiteral("dados/vendas.txt"), QStringLiteral("P")})
            .codigoSaida,
        0);
    const QByteArray pdf = pasta.ler(QStringLiteral("dados/VENDAS.PDF"));
    // Without this check, a conversion that wrote nothing could let the comparison of the copy
    // pass on two empty arrays.
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const ResultadoPrograma r = executarVisor(
        pasta, {QStringLiteral("RELATORIO"), QStringLiteral("dados/VENDAS.PDF")},
        {{QString(), QStringLiteral("click actSave")},
         {QStringLiteral("DIALOG: save"),
          QStringLiteral("answer ") + pasta.caminho(QStringLiteral("copia.pdf"))},
         {QStringLiteral("MSG: "), QStringLiteral("click actSave")},
         {QStringLiteral("DIALOG: save"),
          QStringLiteral("answer ") + pasta.caminho(QStringLiteral("nao/existe/copia.pdf"))},
         {QStringLiteral("MSG: "), QString()}});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    // Equal bytes prove that a PDF report is copied as it is, not laid out again.
    EXPECT_EQ(pasta.ler(QStringLiteral("copia.pdf")), pdf);
    const QStringList mensagens = r.linhas(QStringLiteral("MSG: "));
    ASSERT_EQ(mensagens.size(), 2);
    EXPECT_EQ(mensagens[0], QStringLiteral("Documento salvo com sucesso."));
    EXPECT_EQ(mensagens[1], QStringLiteral("Erro ao salvar documento."));
}

TEST_F(AcoesVisorTest, AMissingReportIsNeitherPrintedSavedNorSent) {
    const ResultadoPrograma r = executarVisor(
        pasta,
        {QStringLiteral("RELATORIO"), QStringLiteral("dados/sumiu.txt"), QStringLiteral("S")},
        {{QString(), QStringLiteral("click actImprimir")},  // the opening message came first
         {QStringLiteral("MSG: "), QStringLiteral("click actSave")},
         {QStringLiteral("MSG: "), QStringLiteral("click actEmail")},
         {QStringLiteral("MSG: "), QString()}});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_TRUE(r.linhas(QStringLiteral("DIALOG: ")).isEmpty());
    EXPECT_TRUE(r.linhas(QStringLiteral("WINDOW: frmEmail")).isEmpty());
    // One message on opening plus one for each of the three clicks: print, save and e-mail.
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")).size(), 4);
    for (const QString& mensagem : r.linhas(QStringLiteral("MSG: "))) {
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Arquivo não encontrado.")));
    }
}

// A text report goes as Relatorio.pdf written in the temporary folder (an
// earlier one replaced); a PDF report as the file itself.
TEST_F(AcoesVisorTest, EmailsTheReportAsAPdfAttachment) {
    // The server outlives both cases, so its messages add up; each case therefore counts from what
    // had arrived before it.
    ServidorSmtp servidor;
    // This stale file isn't a PDF. Were it sent instead of being replaced, the text search at the
    // end of the case would fail.
    pasta.gravar(QStringLiteral("tmp/Relatorio.pdf"), "de um envio anterior");
    // Makes dados/VENDAS.PDF, the report of the second case.
    ASSERT_EQ(
        executarPrograma(pasta.caminho(), {QStringLiteral("RELATORIO"),
                                           QStringLiteral("dados/vendas.txt"), QStringLiteral("P")})
            .codigoSaida,
        0);
    const struct {
        const char* relatorio;
        const char* anexo;    // name of the attachment
        const char* arquivo;  // the file attached, in the scratch folder
    } casos[] = {{"dados/vendas.txt", "Relatorio.pdf", "tmp/Relatorio.pdf"},
                 {"dados/VENDAS.PDF", "VENDAS.PDF", "dados/VENDAS.PDF"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.relatorio);
        // Written again before each run, with the port the test server is listening on in place of
        // %1.
        pasta.gravar(
            QStringLiteral("dados/email.ini"),
            QStringLiteral("[EMAIL]\r\nemailFrom=loja@example.com\r\nemailSenha=segredo\r\n"
                           "emailPorta=%1\r\nemailSmtp=127.0.0.1\r\nemailSSL=N\r\n")
                .arg(servidor.porta())
                .toLatin1());
        const qsizetype recebidasAntes = servidor.mensagens().size();
        const ResultadoPrograma r = executarVisor(
            pasta,
            {QStringLiteral("RELATORIO"), QLatin1String(caso.relatorio), QStringLiteral("S")},
            {{QString(), QStringLiteral("click actEmail")},
             {QStringLiteral("WINDOW: frmEmail"),
              QStringLiteral("type edtDestinatario cliente@loja.com.br")},
             {QString(), QStringLiteral("type edtTitulo Vendas do dia")},
             {QString(), QStringLiteral("click btnEnviar")},
             {QStringLiteral("MSG: "), QString()}});
        ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
                  QStringList{QStringLiteral("Email enviado com sucesso")});
        // The result is reported twice, in the message and in RET.TXT, with slightly different
        // wording; the file is in the ANSI code page and ends its line with CRLF.
        EXPECT_EQ(decodificarAnsi(pasta.ler(QStringLiteral("RET.TXT"))),
                  QStringLiteral("OK: Email enviado com sucesso.\r\n"));
        EXPECT_TRUE(pasta.existe(QStringLiteral("dados/email.ini")));
        const QList<MensagemRecebida> recebidas = servidor.mensagens();
        // Exactly one new message: it also makes sure that last() below is this case's message and
        // that the list isn't empty.
        ASSERT_EQ(recebidas.size(), recebidasAntes + 1);
        const MensagemLida lida = lerMensagem(recebidas.last().bytes);
        EXPECT_EQ(lida.assunto, QStringLiteral("Vendas do dia"));
        ASSERT_EQ(lida.anexos.size(), 1);
        EXPECT_EQ(lida.anexos[0].nome, QLatin1String(caso.anexo));
        // The file is read after the run, so for the text report this compares with the newly
        // written Relatorio.pdf, which must still be there.
        EXPECT_EQ(lida.anexos[0].bytes, pasta.ler(QLatin1String(caso.arquivo)));
        EXPECT_TRUE(
            textoPdf(lida.anexos[0].bytes).contains(QString::fromUtf8("primeira venda: café")));
    }
}

}  // namespace
