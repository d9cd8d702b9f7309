// The viewer window through the real program, driven by unattended
// commands as a person would: caption, groups per mode, search, F3 and its
// wrap-around, the "not found" label, zoom steps, caret panels, the e-mail
// action, the PDF search panel.
#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

// Runs the viewer on relatorio, sends comandos once it is shown, then closes it.
ResultadoPrograma executarVisor(const PastaTemporaria& pasta, const QStringList& argumentos,
                                const QStringList& comandos) {
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = argumentos;
    opcoes.roteiro.append({QStringLiteral("WINDOW: frm_view_rel"), comandos.value(0)});
    for (qsizetype i = 1; i < comandos.size(); ++i) {
        opcoes.roteiro.append({QString(), comandos[i]});
    }
    opcoes.roteiro.append({QString(), QStringLiteral("close")});
    return executarPrograma(opcoes);
}

// The value of key in the n-th STATE line of name (from 0).
QString estado(const ResultadoPrograma& r, const QString& nome, const QString& chave, int n = 0) {
    int visto = 0;
    for (const QString& linha : r.linhas(QStringLiteral("STATE: "))) {
        const QStringList campos = linha.split(u'\t');
        if (campos.value(0) != nome || visto++ != n) {
            continue;
        }
        for (const QString& campo : campos) {
            if (campo.startsWith(chave + u'=')) {
                return campo.mid(chave.size() + 1);
            }
        }
        return QStringLiteral("<sem %1>").arg(chave);
    }
    return QStringLiteral("<sem estado %1 #%2>").arg(nome).arg(n);
}

const QString kTexto = QString::fromUtf8(
    "Relatório de vendas\r\n"
    "primeira venda: café\r\n"
    "segunda VENDA: pão\r\n");

}  // namespace

TEST(FrmViewRelTest, TextModeSearchWrapsAndFlagsMisses) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), kTexto);
    const ResultadoPrograma r = executarVisor(
        pasta,
        {QStringLiteral("RELATORIO"), QStringLiteral("dados/vendas.txt"), QStringLiteral("S")},
        {QStringLiteral("state frm_view_rel"),
         QStringLiteral("state RibbonGroup1"),
         QStringLiteral("state RibbonGroup4"),
         QStringLiteral("state actEmail"),
         QStringLiteral("state StatusBar1"),
         QStringLiteral("type edtPesquisa venda\\n"),
         QStringLiteral("state frm_view_rel"),
         QStringLiteral("key F3"),
         QStringLiteral("state frm_view_rel"),
         QStringLiteral("key F3"),
         QStringLiteral("state frm_view_rel"),
         QStringLiteral("key F3"),
         QStringLiteral("state frm_view_rel"),
         QStringLiteral("state StatusBar1"),
         QStringLiteral("type edtPesquisa nada disso\\n"),
         QStringLiteral("state lblFindTexto"),
         QStringLiteral("state frm_view_rel"),
         QStringLiteral("type edtPesquisa PÃO\\n"),
         QStringLiteral("state lblFindTexto"),
         QStringLiteral("state frm_view_rel")});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0);
    const QString f = QStringLiteral("frm_view_rel");
    EXPECT_EQ(estado(r, f, QStringLiteral("title")),
              QStringLiteral("Ovix Sistemas - www.ovix.com.br -   --  ( DADOS/VENDAS.TXT )"));
    EXPECT_EQ(estado(r, f, QStringLiteral("mode")), QStringLiteral("text"));
    EXPECT_EQ(estado(r, QStringLiteral("RibbonGroup1"), QStringLiteral("visible")), u"1");
    EXPECT_EQ(estado(r, QStringLiteral("RibbonGroup4"), QStringLiteral("visible")), u"0");
    EXPECT_EQ(estado(r, QStringLiteral("actEmail"), QStringLiteral("enabled")), u"1");
    EXPECT_EQ(estado(r, QStringLiteral("StatusBar1"), QStringLiteral("panels")),
              QStringLiteral("Linha:|1|Coluna:|1|Data do arquivo:|"));
    // Positions count a line end as one character: "vendas" of the title at
    // 13, the second line's "venda" at 29, the third's "VENDA" at 49.
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 0), QStringLiteral("0,0"));
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 1), QStringLiteral("13,5"));
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 2), QStringLiteral("29,5"));
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 3), QStringLiteral("49,5"));
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 4), QStringLiteral("13,5"));
    EXPECT_EQ(estado(r, QStringLiteral("StatusBar1"), QStringLiteral("panels"), 1),
              QStringLiteral("Linha:|1|Coluna:|19|Data do arquivo:|"));
    EXPECT_EQ(estado(r, QStringLiteral("lblFindTexto"), QStringLiteral("visible")), u"1");
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 5), QStringLiteral("0,0"));
    EXPECT_EQ(estado(r, QStringLiteral("lblFindTexto"), QStringLiteral("visible"), 1), u"0");
    EXPECT_EQ(estado(r, f, QStringLiteral("selection"), 6), QStringLiteral("56,3"));
}

TEST(FrmViewRelTest, TextZoomStepsAndKeypad) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("vendas.txt"), kTexto);
    QStringList comandos;
    for (int i = 0; i < 4; ++i) {
        comandos << QStringLiteral("click btnZoomMenos") << QStringLiteral("state frm_view_rel");
    }
    comandos << QStringLiteral("key Ctrl+Num++") << QStringLiteral("state frm_view_rel")
             << QStringLiteral("key Ctrl+N") << QStringLiteral("state frm_view_rel")
             << QStringLiteral("click btnZoomMais") << QStringLiteral("state frm_view_rel")
             << QStringLiteral("key Ctrl+Num+-") << QStringLiteral("state frm_view_rel")
             << QStringLiteral("state actEmail");
    const ResultadoPrograma r = executarVisor(
        pasta, {QStringLiteral("RELATORIO"), QStringLiteral("vendas.txt"), QStringLiteral("s")},
        comandos);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QString f = QStringLiteral("frm_view_rel");
    const char* esperados[] = {"70", "40", "10", "10", "20", "100", "130", "120"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(estado(r, f, QStringLiteral("zoom"), i), QString::fromUtf8(esperados[i])) << i;
    }
    EXPECT_EQ(estado(r, QStringLiteral("actEmail"), QStringLiteral("enabled")), u"0");
}

TEST(FrmViewRelTest, PdfModeGroupsPanelsZoomAndSearchPanel) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("fonte.txt"), kTexto);
    OpcoesPrograma conversao;
    conversao.pasta = pasta.caminho();
    conversao.argumentos = {QStringLiteral("RELATORIO"), QStringLiteral("fonte.txt"),
                            QStringLiteral("P")};
    ASSERT_TRUE(executarPrograma(conversao).terminou);
    ASSERT_TRUE(pasta.existe(QStringLiteral("FONTE.PDF")));
    QStringList comandos{
        QStringLiteral("state frm_view_rel"),     QStringLiteral("state RibbonGroup1"),
        QStringLiteral("state RibbonGroup2"),     QStringLiteral("state RibbonGroup3"),
        QStringLiteral("state RibbonGroup4"),     QStringLiteral("state RibbonGroup5"),
        QStringLiteral("state gtPDFSearchPanel1")};
    for (int i = 0; i < 4; ++i) {
        comandos << QStringLiteral("click btnZoomMenosPdf") << QStringLiteral("state frm_view_rel");
    }
    comandos << QStringLiteral("key Ctrl+F") << QStringLiteral("state gtPDFSearchPanel1")
             << QStringLiteral("key Esc") << QStringLiteral("state gtPDFSearchPanel1")
             << QStringLiteral("click btnPesquisarPdf") << QStringLiteral("state gtPDFSearchPanel1")
             << QStringLiteral("type edtPesquisaPdf venda\\n")
             << QStringLiteral("state lstResultadosPdf") << QStringLiteral("state gtPDFRelatorio")
             << QStringLiteral("click btnSalvarPdf") << QStringLiteral("cancel");
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("FONTE.PDF")}, comandos);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QString f = QStringLiteral("frm_view_rel");
    EXPECT_EQ(estado(r, f, QStringLiteral("mode")), QStringLiteral("pdf"));
    EXPECT_EQ(estado(r, f, QStringLiteral("pages")), QStringLiteral("1"));
    for (const char* grupo : {"RibbonGroup1", "RibbonGroup2", "RibbonGroup3"}) {
        EXPECT_EQ(estado(r, QString::fromUtf8(grupo), QStringLiteral("visible")), u"0") << grupo;
    }
    for (const char* grupo : {"RibbonGroup4", "RibbonGroup5"}) {
        EXPECT_EQ(estado(r, QString::fromUtf8(grupo), QStringLiteral("visible")), u"1") << grupo;
    }
    const char* zooms[] = {"100", "70", "40", "10", "10"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(estado(r, f, QStringLiteral("pdfzoom"), i), QString::fromUtf8(zooms[i])) << i;
    }
    const QString p = QStringLiteral("gtPDFSearchPanel1");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 0), u"0");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 1), u"1");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 2), u"0");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 3), u"1");
    EXPECT_EQ(estado(r, QStringLiteral("gtPDFRelatorio"), QStringLiteral("highlights")), u"3");
    // The PDF group's "Salvar" asks where; cancelled, it says nothing.
    const QStringList dialogos = r.linhas(QStringLiteral("DIALOG: "));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].endsWith(QStringLiteral("/FONTE.pdf"))) << dialogos[0].toStdString();
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
}

TEST(FrmViewRelTest, MissingReportSaysSoAndKeepsTheCaption) {
    PastaTemporaria pasta;
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("dados/nada.txt")},
                      {QStringLiteral("state frm_view_rel"), QStringLiteral("state RibbonGroup4")});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QString::fromUtf8("Arquivo não encontrado.\\n\\rdados/nada.txt")});
    EXPECT_EQ(estado(r, QStringLiteral("frm_view_rel"), QStringLiteral("title")),
              QStringLiteral("Ovix Sistemas - www.ovix.com.br - "));
    EXPECT_EQ(estado(r, QStringLiteral("RibbonGroup4"), QStringLiteral("visible")), u"1");
}
