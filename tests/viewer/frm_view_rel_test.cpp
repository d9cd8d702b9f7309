// The viewer window through the real program, driven by unattended
// commands as a person would: caption, groups per mode, search, F3 and its
// wrap-around, the "not found" label, zoom steps that keep the reading
// place, caret panels, the e-mail action, the PDF search panel and its
// hits, the state fields of both views, Qt's texts in Portuguese.
#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

// Runs the viewer on relatorio, sends comandos once it is shown, then closes it.
ResultadoPrograma executarVisor(const PastaTemporaria& pasta, const QStringList& argumentos,
                                const QStringList& comandos) {
    // Each run gets its own options, with the temporary folder as the program's folder, so
    // relative report paths in argumentos resolve against files the test wrote there.
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = argumentos;
    // This first step carries the window line to wait for, so the commands reach a viewer that is
    // already shown. value(0) yields an empty string when comandos is empty, where operator[]
    // would go out of range.
    opcoes.roteiro.append({QStringLiteral("WINDOW: frm_view_rel"), comandos.value(0)});
    for (qsizetype i = 1; i < comandos.size(); ++i) {
        opcoes.roteiro.append({QString(), comandos[i]});
    }
    // The close goes last because the tests assert r.terminou; callers leave it out of their own
    // command lists.
    opcoes.roteiro.append({QString(), QStringLiteral("close")});
    return executarPrograma(opcoes);
}

// The value of key in the n-th STATE line of name (from 0).
QString estado(const ResultadoPrograma& r, const QString& nome, const QString& chave, int n = 0) {
    // Counts the lines already seen for this name, so n selects among repeated states of one
    // control in script order, whatever states of other controls lie between them.
    int visto = 0;
    for (const QString& linha : r.linhas(QStringLiteral("STATE: "))) {
        const QStringList campos = linha.split(u'\t');
        // The order of the two tests matters: visto++ runs after the name has matched, so lines of
        // other names are not counted. For n = 1 the first match compares 0 with 1 and is skipped,
        // and the second compares 1 with 1 and is read.
        if (campos.value(0) != nome || visto++ != n) {
            continue;
        }
        for (const QString& campo : campos) {
            // The '=' is part of the prefix so that a key does not match a longer one: "page" must
            // not pick "pages=1", nor "chosen" pick "chosenshown=1".
            if (campo.startsWith(chave + u'=')) {
                // Takes everything after the first '=', so a value may itself contain that sign:
                // "sel=13,5" gives "13,5".
                return campo.mid(chave.size() + 1);
            }
        }
        // A missing field gives a visible marker instead of an empty string. It names the key in
        // the failure text and cannot pass a test that expects an empty value.
        return QStringLiteral("<sem %1>").arg(chave);
    }
    // Reached when fewer than n + 1 states of that name were printed, usually because a command
    // list and its indexes no longer agree.
    return QStringLiteral("<sem estado %1 #%2>").arg(nome).arg(n);
}

// The tests hard-code offsets, columns and hit counts from this text, so changing a letter means
// recomputing them. "venda" occurs three times when case is ignored, the one inside "vendas"
// included, and the final line end leaves an empty fourth line.
const QString kTexto = QString::fromUtf8(
    "Relatório de vendas\r\n"
    "primeira venda: café\r\n"
    "segunda VENDA: pão\r\n");

}  // namespace

TEST(FrmViewRelTest, TextModeSearchWrapsAndFlagsMisses) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), kTexto);
    // The expectations index the redtRelatorio states by their order here: 0 before the search, 1
    // after the typed search, 2 to 4 after each F3, 5 after the text that is not found, 6 after
    // PÃO. Nothing stands between typing and reading the state, so the trailing \n has to run the
    // search by itself.
    const ResultadoPrograma r = executarVisor(
        pasta,
        {QStringLiteral("RELATORIO"), QStringLiteral("dados/vendas.txt"), QStringLiteral("S")},
        {QStringLiteral("state frm_view_rel"),
         QStringLiteral("state RibbonGroup1"),
         QStringLiteral("state RibbonGroup4"),
         QStringLiteral("state actEmail"),
         QStringLiteral("state StatusBar1"),
         QStringLiteral("state redtRelatorio"),
         QStringLiteral("type edtPesquisa venda\\n"),
         QStringLiteral("state redtRelatorio"),
         QStringLiteral("key F3"),
         QStringLiteral("state redtRelatorio"),
         QStringLiteral("key F3"),
         QStringLiteral("state redtRelatorio"),
         QStringLiteral("key F3"),
         QStringLiteral("state redtRelatorio"),
         QStringLiteral("state StatusBar1"),
         QStringLiteral("type edtPesquisa nada disso\\n"),
         QStringLiteral("state lblFindTexto"),
         QStringLiteral("state redtRelatorio"),
         QStringLiteral("type edtPesquisa PÃO\\n"),
         QStringLiteral("state lblFindTexto"),
         QStringLiteral("state redtRelatorio")});
    // Stops here if the program did not end, since the states would be incomplete and each check
    // below would fail for the same cause; the program's error output is shown instead.
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0);
    const QString f = QStringLiteral("frm_view_rel");
    // The caption shows the path in upper case although the argument was given in lower case.
    EXPECT_EQ(estado(r, f, QStringLiteral("title")),
              QStringLiteral("Ovix Sistemas - www.ovix.com.br -   --  ( DADOS/VENDAS.TXT )"));
    EXPECT_EQ(estado(r, f, QStringLiteral("mode")), QStringLiteral("text"));
    EXPECT_EQ(estado(r, QStringLiteral("RibbonGroup1"), QStringLiteral("visible")), u"1");
    EXPECT_EQ(estado(r, QStringLiteral("RibbonGroup4"), QStringLiteral("visible")), u"0");
    EXPECT_EQ(estado(r, QStringLiteral("actEmail"), QStringLiteral("enabled")), u"1");
    // The panels are joined by '|', so the trailing one stands for a last panel that is empty.
    EXPECT_EQ(estado(r, QStringLiteral("StatusBar1"), QStringLiteral("panels")),
              QStringLiteral("Linha:|1|Coluna:|1|Data do arquivo:|"));
    // Positions count a line end as one character: "vendas" of the title at
    // 13, the second line's "venda" at 29, the third's "VENDA" at 49.
    const QString v = QStringLiteral("redtRelatorio");
    // A selection reads as start,length; 0,0 is the caret at the beginning with nothing selected.
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 0), QStringLiteral("0,0"));
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 1), QStringLiteral("13,5"));
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 2), QStringLiteral("29,5"));
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 3), QStringLiteral("49,5"));
    // The third F3 finds nothing after 49 and starts again from the top, back at the first hit.
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 4), QStringLiteral("13,5"));
    // The caret at the end of the selection, as the status bar shows it.
    EXPECT_EQ(estado(r, v, QStringLiteral("line"), 0), u"1");
    EXPECT_EQ(estado(r, v, QStringLiteral("column"), 0), u"1");
    EXPECT_EQ(estado(r, v, QStringLiteral("zoom"), 0), u"100");
    // State 3 has 49,5 selected, so the caret is at 54. The third line begins at 41, and 54 - 41 =
    // 13 becomes column 14 because columns count from 1.
    EXPECT_EQ(estado(r, v, QStringLiteral("line"), 3), u"3");
    EXPECT_EQ(estado(r, v, QStringLiteral("column"), 3), u"14");
    EXPECT_EQ(estado(r, v, QStringLiteral("top"), 0), u"1");
    // Three lines of text plus the empty one after the last line end make 4.
    EXPECT_EQ(estado(r, v, QStringLiteral("bottom"), 0), u"4");
    // Read after the wrap: selection 13,5 ends at 18 on the first line, which is column 19.
    EXPECT_EQ(estado(r, QStringLiteral("StatusBar1"), QStringLiteral("panels"), 1),
              QStringLiteral("Linha:|1|Coluna:|19|Data do arquivo:|"));
    EXPECT_EQ(estado(r, QStringLiteral("lblFindTexto"), QStringLiteral("visible")), u"1");
    // A miss does not leave the previous hit selected: 13,5 becomes 0,0.
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 5), QStringLiteral("0,0"));
    EXPECT_EQ(estado(r, QStringLiteral("lblFindTexto"), QStringLiteral("visible"), 1), u"0");
    // The upper-case PÃO finds "pão", so ignoring case covers accented letters too. The third line
    // starts at 41 and the word is 15 characters in, hence 56. The hit also hides the label again,
    // as checked just above.
    EXPECT_EQ(estado(r, v, QStringLiteral("sel"), 6), QStringLiteral("56,3"));
}

TEST(FrmViewRelTest, TextZoomStepsAndKeypad) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("vendas.txt"), kTexto);
    QStringList comandos;
    // One more click than the range allows, to reach the lower limit: 100, 70, 40, 10, and the
    // fourth would go below zero.
    for (int i = 0; i < 4; ++i) {
        comandos << QStringLiteral("click btnZoomMenos") << QStringLiteral("state redtRelatorio");
    }
    // Each action is followed by a state, so the i-th state belongs to the i-th action. The keypad
    // keys step by 10 and the buttons by 30, while Ctrl+N returns to 100.
    comandos << QStringLiteral("key Ctrl+Num++") << QStringLiteral("state redtRelatorio")
             << QStringLiteral("key Ctrl+N") << QStringLiteral("state redtRelatorio")
             << QStringLiteral("click btnZoomMais") << QStringLiteral("state redtRelatorio")
             << QStringLiteral("key Ctrl+Num+-") << QStringLiteral("state redtRelatorio")
             << QStringLiteral("state actEmail");
    const ResultadoPrograma r = executarVisor(
        pasta, {QStringLiteral("RELATORIO"), QStringLiteral("vendas.txt"), QStringLiteral("s")},
        comandos);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QString v = QStringLiteral("redtRelatorio");
    // No state is read before the first click, so the list starts at 70. After the floor of 10:
    // keypad plus 20, reset 100, button 130, keypad minus 120.
    const char* esperados[] = {"70", "40", "10", "10", "20", "100", "130", "120"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(estado(r, v, QStringLiteral("zoom"), i), QString::fromUtf8(esperados[i])) << i;
    }
    // This run passes a lower-case s as third argument, where the search test passes S and expects
    // 1; the pair pins down that difference.
    EXPECT_EQ(estado(r, QStringLiteral("actEmail"), QStringLiteral("enabled")), u"0");
}

TEST(FrmViewRelTest, PdfModeGroupsPanelsZoomAndSearchPanel) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("fonte.txt"), kTexto);
    // A first run with P as third argument turns the text into the PDF that the viewer then opens,
    // so the test needs no stored PDF.
    OpcoesPrograma conversao;
    conversao.pasta = pasta.caminho();
    conversao.argumentos = {QStringLiteral("RELATORIO"), QStringLiteral("fonte.txt"),
                            QStringLiteral("P")};
    ASSERT_TRUE(executarPrograma(conversao).terminou);
    // The output takes the report's base name in upper case, which matters where file names are
    // case-sensitive; the second run opens it by this exact name.
    ASSERT_TRUE(pasta.existe(QStringLiteral("FONTE.PDF")));
    QStringList comandos{
        QStringLiteral("state frm_view_rel"),     QStringLiteral("state RibbonGroup1"),
        QStringLiteral("state RibbonGroup2"),     QStringLiteral("state RibbonGroup3"),
        QStringLiteral("state RibbonGroup4"),     QStringLiteral("state RibbonGroup5"),
        QStringLiteral("state gtPDFSearchPanel1")};
    // This is gtPDFRelatorio state 0, at the initial zoom; the loop adds states 1 to 4.
    comandos << QStringLiteral("state gtPDFRelatorio") << QStringLiteral("state StatusBar1");
    for (int i = 0; i < 4; ++i) {
        comandos << QStringLiteral("click btnZoomMenosPdf")
                 << QStringLiteral("state gtPDFRelatorio");
    }
    // Panel states 1, 2 and 3 follow Ctrl+F, Esc and the button. The wait holds the script until
    // the label reports three hits, so the list and highlights are not read too early. View state
    // 5 comes with the hits, state 6 after Esc, and the final cancel answers the save dialog.
    comandos << QStringLiteral("key Ctrl+F") << QStringLiteral("state gtPDFSearchPanel1")
             << QStringLiteral("key Esc") << QStringLiteral("state gtPDFSearchPanel1")
             << QStringLiteral("click btnPesquisarPdf") << QStringLiteral("state gtPDFSearchPanel1")
             << QStringLiteral("type edtPesquisaPdf venda\\n")
             << QString::fromUtf8("wait lblResultadosPdf text=3 ocorrências")
             << QStringLiteral("state lstResultadosPdf") << QStringLiteral("state gtPDFRelatorio")
             << QStringLiteral("key Esc") << QStringLiteral("state lstResultadosPdf")
             << QStringLiteral("state gtPDFRelatorio") << QStringLiteral("click btnSalvarPdf")
             << QStringLiteral("cancel");
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("FONTE.PDF")}, comandos);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QString f = QStringLiteral("frm_view_rel");
    EXPECT_EQ(estado(r, f, QStringLiteral("mode")), QStringLiteral("pdf"));
    const QString g = QStringLiteral("gtPDFRelatorio");
    EXPECT_EQ(estado(r, g, QStringLiteral("pages")), QStringLiteral("1"));
    EXPECT_EQ(estado(r, g, QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(estado(r, QStringLiteral("StatusBar1"), QStringLiteral("panels")),
              QString::fromUtf8("Página:|1 de 1|Data do arquivo:|"));
    for (const char* grupo : {"RibbonGroup1", "RibbonGroup2", "RibbonGroup3"}) {
        EXPECT_EQ(estado(r, QString::fromUtf8(grupo), QStringLiteral("visible")), u"0") << grupo;
    }
    for (const char* grupo : {"RibbonGroup4", "RibbonGroup5"}) {
        EXPECT_EQ(estado(r, QString::fromUtf8(grupo), QStringLiteral("visible")), u"1") << grupo;
    }
    // Entry 0 is the zoom before any click; the last two are equal because the PDF view stops at
    // 10 as the text view does.
    const char* zooms[] = {"100", "70", "40", "10", "10"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(estado(r, g, QStringLiteral("zoom"), i), QString::fromUtf8(zooms[i])) << i;
    }
    const QString p = QStringLiteral("gtPDFSearchPanel1");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 0), u"0");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 1), u"1");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 2), u"0");
    EXPECT_EQ(estado(r, p, QStringLiteral("visible"), 3), u"1");
    EXPECT_EQ(estado(r, g, QStringLiteral("highlights"), 5), u"3");
    // Each entry: the page, words before and after, the hit as written.
    EXPECT_EQ(estado(r, QStringLiteral("lstResultadosPdf"), QStringLiteral("items")),
              QString::fromUtf8("Página 1: Relatório de vendas|Página 1: primeira venda: café|"
                                "Página 1: segunda VENDA: pão"));
    // Closing the panel drops the hits and their highlights.
    EXPECT_EQ(estado(r, QStringLiteral("lstResultadosPdf"), QStringLiteral("items"), 1), QString());
    EXPECT_EQ(estado(r, g, QStringLiteral("highlights"), 6), u"0");
    // The PDF group's "Salvar" asks where; cancelled, it says nothing.
    const QStringList dialogos = r.linhas(QStringLiteral("DIALOG: "));
    // Asserted rather than expected because the next line indexes the first entry.
    ASSERT_EQ(dialogos.size(), 1);
    // The suggested name keeps the report's base name but has a lower-case extension. Just the end
    // is compared, as the folder before it is temporary.
    EXPECT_TRUE(dialogos[0].endsWith(QStringLiteral("/FONTE.pdf"))) << dialogos[0].toStdString();
    EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
}

TEST(FrmViewRelTest, MissingReportSaysSoAndKeepsTheCaption) {
    PastaTemporaria pasta;
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("dados/nada.txt")},
                      {QStringLiteral("state frm_view_rel"), QStringLiteral("state RibbonGroup4")});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    // Comparing the whole list also proves that the message appears once. The backslashes are
    // doubled because the output line carries the line break as the escapes \n\r, and the path
    // stays as typed, unlike in the caption.
    EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
              QStringList{QString::fromUtf8("Arquivo não encontrado.\\n\\rdados/nada.txt")});
    EXPECT_EQ(estado(r, QStringLiteral("frm_view_rel"), QStringLiteral("title")),
              QStringLiteral("Ovix Sistemas - www.ovix.com.br - "));
    // The group is hidden for a text report that loads, yet it shows here although the argument
    // ends in .txt.
    EXPECT_EQ(estado(r, QStringLiteral("RibbonGroup4"), QStringLiteral("visible")), u"1");
}

namespace {

// A report of n lines "linha N: nada", with the word alvo on line comAlvo.
QString relatorioLongo(int linhas, int comAlvo) {
    QString texto;
    // Counting from 1 makes the number in each line equal to the view's line number, so a test can
    // compare the two directly. A comAlvo outside 1..linhas leaves the word out altogether.
    for (int i = 1; i <= linhas; ++i) {
        texto += i == comAlvo ? QStringLiteral("linha %1: palavra alvo aqui\r\n").arg(i)
                              : QStringLiteral("linha %1: nada\r\n").arg(i);
    }
    return texto;
}

int numero(const ResultadoPrograma& r, const QString& nome, const QString& chave, int n) {
    // Both of estado's markers fail to convert and become -1, which fails the callers' lower
    // bounds, such as topo > 1 or at least 5 pages, so an absent field is not taken for a reading.
    bool ok = false;
    const int valor = estado(r, nome, chave, n).toInt(&ok);
    return ok ? valor : -1;
}

}  // namespace

// A search puts the caret on line 1000; zooming in and out, by the buttons
// and by the keypad, keeps that line in view.
TEST(FrmViewRelTest, TextZoomKeepsTheCaretLineInView) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("longo.txt"), relatorioLongo(1200, 1000));
    const QStringList passos{
        QStringLiteral("click btnZoomMais"),  QStringLiteral("click btnZoomMais"),
        QStringLiteral("key Ctrl+Num++"),     QStringLiteral("click btnZoomMenos"),
        QStringLiteral("click btnZoomMenos"), QStringLiteral("click btnZoomMenos"),
        QStringLiteral("click btnZoomMenos"), QStringLiteral("key Ctrl+N")};
    // State 0 is read right after the search; the loop below adds one per step, so state i follows
    // passos[i - 1].
    QStringList comandos{QStringLiteral("type edtPesquisa alvo\\n"),
                         QStringLiteral("state redtRelatorio")};
    for (const QString& passo : passos) {
        comandos << passo << QStringLiteral("state redtRelatorio");
    }
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("longo.txt")}, comandos);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QString v = QStringLiteral("redtRelatorio");
    // Buttons step by 30 and the keypad by 10: 100, 130, 160, then 170 by keypad, four clicks down
    // to 50, and Ctrl+N back to 100.
    const char* zooms[] = {"100", "130", "160", "170", "140", "110", "80", "50", "100"};
    // The bound is inclusive because there is one state more than there are steps.
    for (int i = 0; i <= passos.size(); ++i) {
        EXPECT_EQ(estado(r, v, QStringLiteral("zoom"), i), QString::fromUtf8(zooms[i])) << i;
        EXPECT_EQ(estado(r, v, QStringLiteral("line"), i), u"1000") << i;
        const int topo = numero(r, v, QStringLiteral("top"), i);
        const int base = numero(r, v, QStringLiteral("bottom"), i);
        EXPECT_TRUE(topo > 1 && topo <= 1000 && base >= 1000) << i << ": " << topo << "-" << base;
    }
    // Larger letters show fewer lines.
    EXPECT_LT(numero(r, v, QStringLiteral("bottom"), 2) - numero(r, v, QStringLiteral("top"), 2),
              numero(r, v, QStringLiteral("bottom"), 0) - numero(r, v, QStringLiteral("top"), 0));
}

// The hit on page 4 of a six-page PDF: its entry shows it with its words,
// choosing it shows it on page 4, and zooming keeps page 4 with the hit in
// view.
TEST(FrmViewRelTest, PdfHitIsShownWhenChosenAndZoomKeepsItsPage) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("longo.txt"), relatorioLongo(330, 215));
    OpcoesPrograma conversao;
    conversao.pasta = pasta.caminho();
    conversao.argumentos = {QStringLiteral("RELATORIO"), QStringLiteral("longo.txt"),
                            QStringLiteral("P")};
    conversao.ambiente.insert(QStringLiteral("RELATORIOS_PAPER"), QStringLiteral("A4"));
    ASSERT_TRUE(executarPrograma(conversao).terminou);
    ASSERT_TRUE(pasta.existe(QStringLiteral("LONGO.PDF")));
    // View state 0 is read with the hit found but not chosen, state 1 after Return chooses it,
    // state 2 after two steps up, and state 3 after the reset and one step down.
    const ResultadoPrograma r = executarVisor(
        pasta, {QStringLiteral("RELATORIO"), QStringLiteral("LONGO.PDF")},
        {QStringLiteral("key Ctrl+F"), QStringLiteral("type edtPesquisaPdf ALVO\\n"),
         QString::fromUtf8("wait lblResultadosPdf text=1 ocorrência"),
         QStringLiteral("state lstResultadosPdf"), QStringLiteral("state gtPDFRelatorio"),
         QStringLiteral("key Return"), QStringLiteral("state gtPDFRelatorio"),
         QStringLiteral("state StatusBar1"), QStringLiteral("click btnZoomMaisPdf"),
         QStringLiteral("click btnZoomMaisPdf"), QStringLiteral("state gtPDFRelatorio"),
         QStringLiteral("click btnZoomNormalPdf"), QStringLiteral("click btnZoomMenosPdf"),
         QStringLiteral("state gtPDFRelatorio")});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    const QString g = QStringLiteral("gtPDFRelatorio");
    // Page 4 must not be the last one, or a view that simply went to the end would pass as well.
    ASSERT_GE(numero(r, g, QStringLiteral("pages"), 0), 5);
    EXPECT_EQ(estado(r, QStringLiteral("lstResultadosPdf"), QStringLiteral("items")),
              QString::fromUtf8("Página 4: linha 215: palavra alvo aqui"));
    // Finding the text does not move the view by itself: it is still on page 1 with no hit chosen.
    EXPECT_EQ(estado(r, g, QStringLiteral("page"), 0), u"1");
    EXPECT_EQ(estado(r, g, QStringLiteral("chosen"), 0), u"0");
    const char* zooms[] = {"100", "160", "70"};
    // Starts at 1 to skip the state before the choice, hence zooms[i - 1]: 100, then 160 after two
    // steps of 30, then 70.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(estado(r, g, QStringLiteral("zoom"), i), QString::fromUtf8(zooms[i - 1])) << i;
        EXPECT_EQ(estado(r, g, QStringLiteral("page"), i), u"4") << i;
        EXPECT_EQ(estado(r, g, QStringLiteral("chosen"), i), u"1") << i;
        EXPECT_EQ(estado(r, g, QStringLiteral("chosenshown"), i), u"1") << i;
    }
    // Just the beginning is compared, because the page total is checked above as a minimum and not
    // as an exact number.
    EXPECT_TRUE(estado(r, QStringLiteral("StatusBar1"), QStringLiteral("panels"))
                    .startsWith(QString::fromUtf8("Página:|4 de ")));
}

// Qt's own texts are in Portuguese: the context menu of the report view.
TEST(FrmViewRelTest, ContextMenuOfTheReportViewIsInPortuguese) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("vendas.txt"), kTexto);
    // The menu's state has to be read while it is open, so Esc comes after it; the last state then
    // shows what Esc left behind.
    const ResultadoPrograma r =
        executarVisor(pasta, {QStringLiteral("RELATORIO"), QStringLiteral("vendas.txt")},
                      {QStringLiteral("menu redtRelatorio"), QStringLiteral("state contextmenu"),
                       QStringLiteral("key Esc"), QStringLiteral("state frm_view_rel")});
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    // The exact list also fails if the menu gains an entry, not just if a text is left
    // untranslated.
    EXPECT_EQ(estado(r, QStringLiteral("contextmenu"), QStringLiteral("items")),
              QStringLiteral("Copiar|Selecionar tudo"));
    // Esc closes the menu and not the viewer.
    EXPECT_EQ(estado(r, QStringLiteral("frm_view_rel"), QStringLiteral("visible")), u"1");
    EXPECT_TRUE(r.linhas(QStringLiteral("ERR: ")).isEmpty()) << r.saidaErro.toStdString();
}
