// Every output of every mode with a symbolic link standing in its place,
// through the real program: the link becomes a regular file holding the
// output (or is gone, for work files a job deletes), the file it pointed to
// keeps its bytes, and nothing is created beside that file (no temporary
// file, no new name). One row per run, naming every output the run writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <memory>
#include <ostream>
#include <vector>

#include "../cnpj/servico_cnpj_teste.h"
#include "../reports/documento_teste.h"
#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

// Drives a table of program runs, kExecucoes, through one parameterised test. For each row,
// preparar fills the installation folder and the options; the test body then writes one target
// file per listed output, puts a link to it at the output's path, starts the program and checks
// both sides. The links come after preparar, which must leave the output paths free, and before
// executarPrograma, which has to find them in place. Esperado picks the check conferirSaida makes
// on what stands at the output's path afterwards.
enum class Esperado {
    kPdf,      // a PDF
    kBmp,      // a Windows bitmap
    kLinhas,   // text lines ending in CR LF
    kVazio,    // an empty file (a marker)
    kApagado,  // a work file the job deletes when it ends
};

struct Saida {
    // Read through QLatin1String, so the path must stay plain ASCII.
    const char* caminho;  // relative to the installation folder
    Esperado esperado;
};

// What a row prepares: the installation folder, the run's options and the
// peers the run talks to.
struct Cenario {
    const PastaTemporaria& pasta;
    OpcoesPrograma& opcoes;
    // A reference to the test body's own pointer: a service a row creates here outlives preparar
    // and still answers while the program runs.
    std::unique_ptr<ServicoCnpj>& servicoCnpj;
};

// One row of the table. The position of an output in saidas is also the number of its target file,
// so the first output is linked to alvo0 and the second to alvo1.
struct Execucao {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever a
    // row needs must reach it through Cenario.
    void (*preparar)(Cenario&);
    std::vector<Saida> saidas;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show only a pointer's address.
void PrintTo(const Execucao* execucao, std::ostream* saida) {
    *saida << execucao->nome;
}

const QString kCnpj = QStringLiteral("12345678000195");

void argumentos(Cenario& c, const QStringList& lista) {
    c.opcoes.argumentos = lista;
}

// The viewer is driven once its window shows, and closed at the end.
void roteiroVisor(Cenario& c, QList<PassoRoteiro> roteiro) {
    // A row gives only its middle steps. The empty command makes this first step a pure wait, and
    // the empty text in the last one lets the close follow without waiting for anything new. The
    // four steps of VisorSalvaEExportaParaEmail thus become six.
    roteiro.prepend({QStringLiteral("WINDOW: frm_view_rel"), QString()});
    roteiro.append({QString(), QStringLiteral("close")});
    c.opcoes.roteiro = roteiro;
}

// The accents matter: the rows store this text through gravarAnsi, so the program has to read
// non-ASCII characters on its way to the PDF.
QString textoRelatorio() {
    return QString::fromUtf8("Relatório de vendas\npão e café\n");
}

int portaFechada() {
    QTcpServer servidor;
    // With no port given, listen lets the system choose a free one, so the number differs from run
    // to run and must be asked for while the server is still open.
    servidor.listen(QHostAddress::LocalHost);
    return servidor.serverPort();  // closed again when servidor goes
}

// The rows have static storage, so the pointers that execucoes() hands to GoogleTest stay valid
// for the whole run.
const Execucao kExecucoes[] = {
    {"RelatorioTextoParaPdf",
     [](Cenario& c) {
         c.pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), textoRelatorio());
         argumentos(c, {"RELATORIO", "dados/vendas.txt", "P"});
     },
     {{"dados/VENDAS.PDF", Esperado::kPdf}}},
    {"RelatorioRicoParaPdf",
     [](Cenario& c) {
         // The accent is written as the RTF escape \'e3, so the file is pure ASCII and can be
         // stored as raw bytes with gravar.
         c.pasta.gravar(
             QStringLiteral("dados/rico.rtf"),
             "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 Vendas: p\\'e3o\\par}");
         argumentos(c, {"RELATORIO", "dados/rico.rtf", "P"});
     },
     {{"dados/RICO.PDF", Esperado::kPdf}}},
    {"RelatorioPdfCopiado",
     [](Cenario& c) {
         // The expected name stops at the first dot and is in capitals: a.b.pdf gives A.PDF. Input
         // and output therefore have different paths, and the link does not collide with the file
         // prepared here.
         c.pasta.gravar(QStringLiteral("dados/a.b.pdf"), "%PDF-1.4 relatorio pronto\n%%EOF\n");
         argumentos(c, {"RELATORIO", "dados/a.b.pdf", "P"});
     },
     {{"dados/A.PDF", Esperado::kPdf}}},
    {"VisorSalvaEExportaParaEmail",
     [](Cenario& c) {
         c.pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), textoRelatorio());
         c.pasta.criarPasta(QStringLiteral("tmp"));
         // Both variables point inside the installation folder, so the PDF made for the e-mail
         // lands at tmp/Relatorio.pdf, where the test can put a link beforehand.
         c.opcoes.ambiente.insert(QStringLiteral("HOME"), c.pasta.caminho());
         c.opcoes.ambiente.insert(QStringLiteral("TMPDIR"), c.pasta.caminho(QStringLiteral("tmp")));
         argumentos(c, {"RELATORIO", "dados/vendas.txt", "S"});
         // The order of the steps yields the two outputs: the save dialog is answered with
         // salvo.pdf, and only after the message that follows is the e-mail action clicked, which
         // accounts for the PDF under tmp.
         roteiroVisor(c,
                      {{QString(), QStringLiteral("click actSave")},
                       {QStringLiteral("DIALOG: save"),
                        QStringLiteral("answer ") + c.pasta.caminho(QStringLiteral("salvo.pdf"))},
                       {QStringLiteral("MSG: "), QStringLiteral("click actEmail")},
                       {QStringLiteral("WINDOW: frmEmail"), QStringLiteral("close")}});
     },
     {{"salvo.pdf", Esperado::kPdf}, {"tmp/Relatorio.pdf", Esperado::kPdf}}},
    {"EtiquetasSalvasDaPrevia",
     [](Cenario& c) {
         instalarModelo(c.pasta, QStringLiteral("cod_barr.xml"));
         c.pasta.gravarAnsi(QStringLiteral("dados/etiqueta.txt"),
                            QStringLiteral("7891234567895   ARROZ TIPO 1 5KG\n"));
         argumentos(c, {"COD_BARRA"});
         // The script is set directly rather than through roteiroVisor, because this run opens the
         // preview window and not the viewer that helper waits for.
         c.opcoes.roteiro = {
             {QStringLiteral("WINDOW: preview"), QStringLiteral("click actSalvarPdf")},
             {QStringLiteral("DIALOG: save"),
              QStringLiteral("answer ") + c.pasta.caminho(QStringLiteral("etiquetas.pdf"))},
             {QString(), QStringLiteral("close")}};
     },
     {{"etiquetas.pdf", Esperado::kPdf}}},
    {"Carne",
     [](Cenario& c) {
         instalarModelo(c.pasta, kModoCarne);
         c.pasta.gravarAnsi(QStringLiteral("dados/carne.ini"),
                            QStringLiteral("[Carne1]\ncod_cli=1\nnome_cli=Ana\nparcela=1\n"
                                           "n_parcela=2\nvencimento=10/01/2027\nvalor=R$ 9,90\n"));
         // The row does not create the folder saida; the test body makes it when it prepares the
         // link.
         argumentos(c, {"CARNE", "saida/c.pdf"});
     },
     {{"saida/c.pdf", Esperado::kPdf}}},
    {"PromissoriaComLogoConvertido",
     [](Cenario& c) {
         instalarModelo(c.pasta, kModoPromissoria);
         // The logo is a JPEG, so the run has to convert it. Here l.bmp must remain as a bitmap,
         // unlike in OrcamentoComFiguras and CartaDeCorrecao, where it must be gone at the end.
         gravarLogo(c.pasta.caminho(QStringLiteral("logo.jpg")), "JPEG");
         c.pasta.gravarAnsi(QStringLiteral("dados/promissoria.ini"),
                            QStringLiteral("[DOC1]\nnumero=1\nvalor=R$ 10,00\n"
                                           "[LOGO]\nlogo_empresa=logo.jpg\n"));
         argumentos(c, {"PROMISSORIA"});
     },
     {{"dados/promissoria.pdf", Esperado::kPdf}, {"l.bmp", Esperado::kBmp}}},
    {"Endereco",
     [](Cenario& c) {
         instalarModelo(c.pasta, kModoEndereco);
         argumentos(c, {"ENDERECO"});
     },
     {{"dados/endereco.pdf", Esperado::kPdf}}},
    {"Promocao",
     [](Cenario& c) {
         instalarModelo(c.pasta, QStringLiteral("promocao_g.xml"));
         c.pasta.gravarAnsi(QStringLiteral("dados/promocao.ini"),
                            QStringLiteral("[QUANTIDADE]\nquantidade=1\n[PARAMETROS]\ntipo=G\n"
                                           "[PRODUTO1]\ndescricao=Arroz\npreco_atu=9,90\n"));
         argumentos(c, {"PROMOCAO"});
     },
     {{"dados/promocao.pdf", Esperado::kPdf}}},
    // Item pictures are read where they are (no p.bmp); the JPEG logo
    // becomes l.bmp, deleted at the end.
    {"OrcamentoComFiguras",
     [](Cenario& c) {
         instalarModelo(c.pasta, QStringLiteral("orcamento_img.xml"));
         // With the folder dav present the quotation is expected there as a PDF; the next row
         // leaves it out and expects only a marker.
         c.pasta.criarPasta(QStringLiteral("dav"));
         gravarLogo(c.pasta.caminho(QStringLiteral("logo.jpg")), "JPEG");
         gravarLogo(c.pasta.caminho(QStringLiteral("foto.jpg")), "JPEG");
         c.pasta.gravarAnsi(QStringLiteral("dados/orcam.ini"),
                            QStringLiteral("[QUANTIDADE]\nitens=1\n[PARAMETROS]\ntipo_imp=I\n"
                                           "[PRODUTO1]\ndescricao=Cimento\nimg_prod=foto.jpg\n"
                                           "[LOGO]\nlogo_empresa=logo.jpg\n"));
         argumentos(c, {"ORCAMENTO", "4", "1"});
     },
     {{"dav/orcamento.pdf", Esperado::kPdf}, {"l.bmp", Esperado::kApagado}}},
    {"OrcamentoSemPastaDeixaMarcador",
     [](Cenario& c) {
         // No folder dav is made here, and no output under it may be listed: the test body creates
         // the folder of every listed output, which would change the case. The marker takes its
         // name from nome_arq, so orc gives dados/orc.txt.
         instalarModelo(c.pasta, QStringLiteral("orcamento.xml"));
         c.pasta.gravarAnsi(QStringLiteral("dados/orcam.ini"),
                            QStringLiteral("[QUANTIDADE]\nitens=0\n[NOME_ARQ]\nnome_arq=orc\n"));
         argumentos(c, {"ORCAMENTO"});
     },
     {{"dados/orc.txt", Esperado::kVazio}}},
    {"CartaDeCorrecao",
     [](Cenario& c) {
         instalarModelo(c.pasta, kModoCce);
         gravarLogo(c.pasta.caminho(QStringLiteral("logo.jpg")), "JPEG");
         // The key in the file names the PDF: chave_nfe=3526 gives nfe/pdf/3526-CC-e.pdf.
         c.pasta.gravarAnsi(
             QStringLiteral("nfe/cce.ini"),
             QStringLiteral("[NFE]\nchave_nfe=3526\n[CCE]\ndesc_correcao=Leia-se 24\n"
                            "[LOGO]\nlogo_empresa=logo.jpg\n"));
         argumentos(c, {"CCE"});
     },
     {{"nfe/pdf/3526-CC-e.pdf", Esperado::kPdf},
      {"nfe/cce.bak", Esperado::kLinhas},
      {"l.bmp", Esperado::kApagado}}},
    {"Disco",
     [](Cenario& c) {
         argumentos(c, {"DISCO", "/"});
     },
     {{"RET.TXT", Esperado::kLinhas}}},
    {"Sms",
     [](Cenario& c) {
         // The port is a single blank, so no device is named; the result file is expected all the
         // same.
         c.pasta.gravarAnsi(QStringLiteral("dados/sms.ini"),
                            QStringLiteral("[PARAMETROS]\nporta= \nmodelo=3\nvelocidade=9600\n"
                                           "[SMS1]\ntelefone=11999990000\nmensagem=Oi\n"));
         argumentos(c, {"SMS"});
     },
     {{"RETSMS.TXT", Esperado::kLinhas}}},
    {"Ftp",
     [](Cenario& c) {
         c.pasta.gravar(QStringLiteral("dados.rar"), "conteudo");
         // Host and fallback address are both the local machine and the port is closed, so the
         // connection fails without leaving the computer. The log, the checksum file and RET.TXT
         // must be written even then.
         c.opcoes.ambiente.insert(QStringLiteral("RELATORIOS_FTP_HOST"),
                                  QStringLiteral("127.0.0.1"));
         c.opcoes.ambiente.insert(QStringLiteral("RELATORIOS_FTP_FALLBACK_ADDRESS"),
                                  QStringLiteral("127.0.0.1"));
         c.opcoes.ambiente.insert(QStringLiteral("RELATORIOS_FTP_PORT"),
                                  QString::number(portaFechada()));
         argumentos(c, {"FTP", "dados.rar", "FILE", kCnpj, "b"});
     },
     {{"logFtp.txt", Esperado::kLinhas},
      {"dados.md5", Esperado::kLinhas},
      {"RET.TXT", Esperado::kLinhas}}},
    {"Cnpj",
     [](Cenario& c) {
         // The service must exist before its address is put into the environment, and it is kept
         // in the scenario so that it is still there when the program asks.
         c.servicoCnpj = std::make_unique<ServicoCnpj>();
         c.servicoCnpj->definirDados({{kCnpj, empresaExemplo()}});
         c.opcoes.ambiente.insert(QStringLiteral("RELATORIOS_CNPJ_SERVICE_URL"),
                                  c.servicoCnpj->endereco());
         // The window closes by itself soon after the query.
         c.opcoes.ambiente.insert(QStringLiteral("RELATORIOS_CNPJ_COUNTDOWN_MS"),
                                  QStringLiteral("200"));
         argumentos(c, {"CNPJ", kCnpj});
         // The captcha is typed only after the window reports that it is ready; the click then
         // follows at once, since its step waits for no text.
         c.opcoes.roteiro = {
             {QStringLiteral("READY: F_CNPJPESQ"),
              QStringLiteral("type EditCaptcha ") + QLatin1String(ServicoCnpj::kCaptcha)},
             {QString(), QStringLiteral("click ButBuscar")}};
     },
     {{"CNPJ.TXT", Esperado::kLinhas}}},
};

// GoogleTest builds a new fixture for each row, so both temporary folders start out fresh and no
// row sees the files of another.
class SaidasTest : public ::testing::TestWithParam<const Execucao*> {
  protected:
    // The file each link points to, in a folder of its own outside the
    // installation.
    QString alvo(int n) const { return fora_.caminho(QStringLiteral("alvo%1").arg(n)); }
    // The number makes each content different, as in "intocado 0" and "intocado 1", so a target
    // that received another one's bytes is noticed too.
    static QByteArray conteudoAlvo(int n) { return "intocado " + QByteArray::number(n); }

    PastaTemporaria pasta_;
    PastaTemporaria fora_;
};

// Checks one output's path after the run. It returns void because ASSERT_TRUE needs that, and a
// failed assertion leaves only this function: the caller goes on with the next output.
void conferirSaida(const PastaTemporaria& pasta, const Saida& saida) {
    const QString caminho = pasta.caminho(QLatin1String(saida.caminho));
    const QFileInfo info(caminho);
    // Asked first and separately, because exists() and isFile() follow a link: one still pointing
    // to its target would pass as a regular file, and a dangling one would pass as deleted.
    EXPECT_FALSE(info.isSymLink()) << "still a link";
    if (saida.esperado == Esperado::kApagado) {
        EXPECT_FALSE(info.exists());
        return;
    }
    ASSERT_TRUE(info.isFile());
    const QByteArray bytes = pasta.ler(QLatin1String(saida.caminho));
    switch (saida.esperado) {
        case Esperado::kPdf:
            EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(40).toStdString();
            break;
        case Esperado::kBmp:
            EXPECT_TRUE(bytes.startsWith("BM"));
            break;
        case Esperado::kLinhas:
            EXPECT_TRUE(!bytes.isEmpty() && bytes.endsWith("\r\n")) << bytes.toStdString();
            break;
        case Esperado::kVazio:
            EXPECT_TRUE(bytes.isEmpty());
            break;
        // Already handled by the early return; the case is listed so that the switch names every
        // value of Esperado.
        case Esperado::kApagado:
            break;
    }
}

TEST_P(SaidasTest, ALinkInTheOutputsPlaceIsReplacedAndItsTargetLeftAlone) {
    const Execucao& execucao = *GetParam();
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta_.caminho();
    std::unique_ptr<ServicoCnpj> servicoCnpj;
    Cenario cenario{pasta_, opcoes, servicoCnpj};
    // Must run before the links are made: QFile::link does not overwrite, so a row that prepares a
    // file at an output's path stops at the assertion below.
    execucao.preparar(cenario);
    QStringList alvos;
    for (size_t i = 0; i < execucao.saidas.size(); ++i) {
        const int n = static_cast<int>(i);
        QFile alvoArquivo(alvo(n));
        ASSERT_TRUE(alvoArquivo.open(QIODevice::WriteOnly));
        alvoArquivo.write(conteudoAlvo(n));
        alvoArquivo.close();
        // Gathered in the order alvo0, alvo1, alvo2, which is also the name order entryList
        // returns. With more than ten outputs in a row this would break, since alvo10 sorts before
        // alvo2.
        alvos.append(QFileInfo(alvo(n)).fileName());
        const QString caminho = pasta_.caminho(QLatin1String(execucao.saidas[i].caminho));
        // QFile::link does not create folders, so the output's folder has to exist first.
        QDir().mkpath(QFileInfo(caminho).path());
        ASSERT_TRUE(QFile::link(alvo(n), caminho)) << execucao.saidas[i].caminho;
    }

    const ResultadoPrograma r = executarPrograma(opcoes);

    // The checks below make sense only once the program has ended, as work files are deleted at
    // the end of a job. The program's error output is shown to explain a failure.
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    for (size_t i = 0; i < execucao.saidas.size(); ++i) {
        // Names the output in every failure of this pass, including those raised inside
        // conferirSaida.
        SCOPED_TRACE(execucao.saidas[i].caminho);
        const int n = static_cast<int>(i);
        EXPECT_EQ(fora_.ler(QFileInfo(alvo(n)).fileName()), conteudoAlvo(n));
        conferirSaida(pasta_, execucao.saidas[i]);
    }
    // Hidden and system entries are included so that a temporary file with a leading dot, or a
    // dangling link, counts as well. Comparing whole lists catches a missing target as much as an
    // extra name.
    EXPECT_EQ(QDir(fora_.caminho()).entryList(QDir::Files | QDir::Hidden | QDir::System), alvos)
        << r.saidaErro.toStdString();
}

std::vector<const Execucao*> execucoes() {
    std::vector<const Execucao*> lista;
    for (const Execucao& execucao : kExecucoes) {
        lista.push_back(&execucao);
    }
    return lista;
}

INSTANTIATE_TEST_SUITE_P(TodosOsModos, SaidasTest, ::testing::ValuesIn(execucoes()),
                         [](const ::testing::TestParamInfo<const Execucao*>& parametro) {
                             return std::string(parametro.param->nome);
                         });

}  // namespace
