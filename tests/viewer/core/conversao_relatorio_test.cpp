// RELATORIO <report> P through the real program: the PDF beside the report,
// its text read back with pdftotext, and every result line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "support/pasta_temporaria.h"
#include "support/programa.h"

namespace {

QString lerComando(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    processo.waitForFinished(60000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QString textoDoPdf(const QString& caminho) {
    return lerComando(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
}

// The page count pdfinfo gives.
int paginasDoPdf(const QString& info) {
    const QRegularExpressionMatch achado =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return achado.hasMatch() ? achado.captured(1).toInt() : -1;
}

ResultadoPrograma converter(const PastaTemporaria& pasta, const QString& relatorio,
                            const QString& papel = QStringLiteral("A4"),
                            const QString& argumento3 = QStringLiteral("P")) {
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = {QStringLiteral("RELATORIO"), relatorio, argumento3};
    opcoes.ambiente.insert(QStringLiteral("RELATORIOS_PAPER"), papel);
    return executarPrograma(opcoes);
}

const QString kRelatorio = QString::fromUtf8(
    "RELATÓRIO DE VENDAS\r\n"
    "Ação promocional: pão, café, maçã e açúcar\r\n"
    "\r\n"
    "Coluna\tcom\ttabulações\r\n");

}  // namespace

TEST(ConversaoRelatorioTest, TextReportBecomesPdfBesideItWithAccents) {
    for (const char* argumento3 : {"P", "p"}) {
        PastaTemporaria pasta;
        QString texto = kRelatorio;
        // A line longer than the page wraps; its last word reaches the PDF.
        texto += QString(60, u'x') + QStringLiteral(" ") + QString(30, u'y') +
                 QStringLiteral(" finalDaLinhaLonga\r\n");
        pasta.gravarAnsi(QStringLiteral("dados/vendas.txt"), texto);
        const ResultadoPrograma r = converter(pasta, QStringLiteral("dados/vendas.txt"),
                                              QStringLiteral("A4"), QString::fromUtf8(argumento3));
        ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
        EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty()) << r.saidaErro.toStdString();
        EXPECT_FALSE(r.saidaErro.contains(QStringLiteral("WINDOW: frm_view_rel")));
        EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));
        const QString pdf = pasta.caminho(QStringLiteral("dados/VENDAS.PDF"));
        ASSERT_TRUE(pasta.existe(QStringLiteral("dados/VENDAS.PDF")));
        const QString lido = textoDoPdf(pdf);
        EXPECT_TRUE(lido.contains(QString::fromUtf8("RELATÓRIO DE VENDAS"))) << lido.toStdString();
        EXPECT_TRUE(lido.contains(QString::fromUtf8("Ação promocional: pão, café, maçã e açúcar")))
            << lido.toStdString();
        EXPECT_TRUE(lido.contains(QStringLiteral("finalDaLinhaLonga")));
        EXPECT_TRUE(lido.contains(QString::fromUtf8("tabulações")));
        const QString info = lerComando(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_EQ(paginasDoPdf(info), 1) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("595.276 x 841.89"))) << info.toStdString();
    }
}

TEST(ConversaoRelatorioTest, PaperSettingAndPageBreaks) {
    PastaTemporaria pasta;
    QString texto;
    for (int i = 1; i <= 130; ++i) {
        texto += QStringLiteral("linha %1\r\n").arg(i);
    }
    texto += QStringLiteral("\fdepois da quebra\r\n");
    pasta.gravarAnsi(QStringLiteral("a.b.txt"), texto);
    const ResultadoPrograma r =
        converter(pasta, QStringLiteral("a.b.txt"), QStringLiteral("letter"));
    ASSERT_TRUE(r.terminou);
    ASSERT_TRUE(pasta.existe(QStringLiteral("A.PDF"))) << r.saidaErro.toStdString();
    const QString info =
        lerComando(QStringLiteral("pdfinfo"), {pasta.caminho(QStringLiteral("A.PDF"))});
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792"))) << info.toStdString();
    // 130 lines fill three Letter pages; the form feed starts one more.
    EXPECT_EQ(paginasDoPdf(info), 4) << info.toStdString();
    const QString ultima = lerComando(
        QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("4"),
                                      pasta.caminho(QStringLiteral("A.PDF")), QStringLiteral("-")});
    EXPECT_EQ(ultima.trimmed(), QStringLiteral("depois da quebra"));
}

// A plain report is read a part (256 KiB) at a time as it is written: a
// line end, a character of several bytes and a print-copy mark cut between
// two parts are read as if the report were read whole.
TEST(ConversaoRelatorioTest, LongPlainReportReadInPartsReadsBackWhole) {
    constexpr int kLinhas = 16000;
    // Lines of 35 bytes in Windows-1252 after a first one of 55. The first
    // part laid out ends 10 bytes (a mark's length less one, kept back for
    // the next part) before the first 256 KiB read: between the "\r" and
    // the "\n" of line 7489. The mark of line 14979 (45 bytes; line 14980
    // has 25) spans the end of the second 256 KiB read. In UTF-8 (17 "é" in
    // the first line, "ç" and "ã" in each) the first part ends inside the
    // "ç" of line 7085.
    QString texto;
    for (int i = 1; i <= kLinhas; ++i) {
        QString linha = QStringLiteral("linha %1 ").arg(i, 5, 10, QChar(u'0'));
        qsizetype tamanho = 35;
        if (i == 1) {
            linha += QString(17, QChar(0xE9));
            tamanho = 55;
        } else if (i == 14979) {
            linha += QString(16, u'x') + QStringLiteral("\\fs4 \\fs23 ");
            tamanho = 45;
        } else if (i == 14980) {
            tamanho = 25;
        } else {
            linha += QString(9, u'x');
        }
        linha += QString::fromUtf8("ação");
        linha += QString(tamanho - 2 - linha.size(), u'.');
        texto += linha + QStringLiteral("\r\n");
    }
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("ansi.txt"), texto);
    pasta.gravar(QStringLiteral("utf8.txt"), "\xEF\xBB\xBF" + texto.toUtf8());
    QList<int> paginas;
    for (const QString& nome : {QStringLiteral("ansi"), QStringLiteral("utf8")}) {
        const ResultadoPrograma r = converter(pasta, nome + QStringLiteral(".txt"));
        ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
        const QString pdf = pasta.caminho(nome.toUpper() + QStringLiteral(".PDF"));
        ASSERT_TRUE(QFileInfo::exists(pdf)) << r.saidaErro.toStdString();
        const QStringList folhas = textoDoPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
        paginas += static_cast<int>(folhas.size());
        const QRegularExpression linha(QStringLiteral("^linha (\\d{5}) "),
                                       QRegularExpression::MultilineOption);
        int esperada = 1;
        QList<int> porPagina;
        for (const QString& folha : folhas) {
            int nesta = 0;
            for (auto it = linha.globalMatch(folha); it.hasNext(); ++esperada, ++nesta) {
                ASSERT_EQ(it.next().captured(1).toInt(), esperada) << nome.toStdString();
            }
            porPagina += nesta;
        }
        EXPECT_EQ(esperada - 1, kLinhas) << nome.toStdString();
        // No blank line slipped in: every page but the last is full alike.
        for (qsizetype i = 1; i + 1 < porPagina.size(); ++i) {
            EXPECT_EQ(porPagina[i], porPagina[0]) << nome.toStdString() << " page " << i + 1;
        }
        const QString tudo = folhas.join(u'\n');
        EXPECT_EQ(tudo.count(QString::fromUtf8("ação")), kLinhas) << nome.toStdString();
        EXPECT_TRUE(tudo.contains(QString::fromUtf8("xxxxxxxxxxxxxxxx\\uc1\\u945*ação")))
            << nome.toStdString();
    }
    EXPECT_EQ(paginas[0], paginas[1]);
}

// A rich-text report taller than one layout can place (some 33 million
// pixels; a two-million-line report became one empty page) converts whole.
// Here the height comes from 16,000 lines, each followed by 22 inches of
// space, on B0 paper: far fewer lines and pages than a real report of that
// height, so the test stays quick.
TEST(ConversaoRelatorioTest, RichTextReportPastTheLayoutLimitConvertsWhole) {
    PastaTemporaria pasta;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 1; i <= 16000; ++i) {
        rtf += "\\pard\\sa31680 Linha " + QByteArray::number(i) + "\\par\r\n";
    }
    rtf += "\\pard Fim do relat\\'f3rio\\par}";
    pasta.gravar(QStringLiteral("dados/longo.rtf"), rtf);
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta.caminho();
    opcoes.argumentos = {QStringLiteral("RELATORIO"), QStringLiteral("dados/longo.rtf"),
                         QStringLiteral("P")};
    opcoes.ambiente.insert(QStringLiteral("RELATORIOS_PAPER"), QStringLiteral("B0"));
    // Qt's PDF engine takes two 10 MB buffers for every page, which
    // AddressSanitizer poisons each time (some 16 ms a page, minutes for
    // these 6,000 pages): under it the program runs here without heap
    // poisoning, its other checks on. Other builds ignore the setting.
    opcoes.ambiente.insert(
        QStringLiteral("ASAN_OPTIONS"),
        opcoes.ambiente.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":poison_heap=0"));
    const ResultadoPrograma r = executarPrograma(opcoes);
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));
    const QString pdf = pasta.caminho(QStringLiteral("dados/LONGO.PDF"));
    const int paginas = paginasDoPdf(lerComando(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_GT(paginas, 6100);  // 16,000 x 2,127 pixels on pages of 5,484
    const QString primeira =
        lerComando(QStringLiteral("pdftotext"),
                   {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(primeira.startsWith(QStringLiteral("Linha 1\n"))) << primeira.toStdString();
    const QString ultima =
        lerComando(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(paginas), pdf, QStringLiteral("-")});
    EXPECT_TRUE(ultima.contains(QStringLiteral("Linha 16000"))) << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QString::fromUtf8("Fim do relatório"))) << ultima.toStdString();
}

// A table row wider than the paper: the cells past the right margin are
// left out and the last one shown ends in "…"; a table of 300 rows (three
// tables of a hundred inside) follows whole.
TEST(ConversaoRelatorioTest, RichTextTableCellsPastThePaperAreLeftOutMarked) {
    PastaTemporaria pasta;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 \\trowd";
    QByteArray celulas;
    for (int i = 0; i < 2000; ++i) {
        rtf += "\\cellx" + QByteArray::number((i + 1) * 700);
        celulas += "c" + QByteArray::number(i) + "\\cell ";
    }
    rtf += "\\pard\\intbl " + celulas + "\\row\r\n";
    for (int i = 0; i < 300; ++i) {
        rtf += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl A" + QByteArray::number(i) + "\\cell B" +
               QByteArray::number(i) + "\\cell\\row\r\n";
    }
    rtf += "\\pard Fim do relat\\'f3rio\\par}";
    pasta.gravar(QStringLiteral("largo.rtf"), rtf);
    const ResultadoPrograma r = converter(pasta, QStringLiteral("largo.rtf"));
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    const QString lido = textoDoPdf(pasta.caminho(QStringLiteral("LARGO.PDF")));
    // A4 less 4 mm is 11,679 twips wide: cells up to c15 (11,200) fit.
    const QString primeira = lido.section(u'\n', 0, 0);
    EXPECT_TRUE(primeira.contains(QString::fromUtf8("c15 …"))) << primeira.toStdString();
    EXPECT_TRUE(primeira.startsWith(QStringLiteral("c0"))) << primeira.toStdString();
    EXPECT_FALSE(lido.contains(QStringLiteral("c16")));
    EXPECT_TRUE(lido.contains(QStringLiteral("B299")));
    EXPECT_TRUE(lido.contains(QString::fromUtf8("Fim do relatório")));
}

TEST(ConversaoRelatorioTest, PdfReportIsCopiedUnlessTheCopyIsItself) {
    PastaTemporaria pasta;
    pasta.gravarAnsi(QStringLiteral("fonte.txt"), kRelatorio);
    ASSERT_TRUE(converter(pasta, QStringLiteral("fonte.txt")).terminou);
    const QByteArray pdf = pasta.ler(QStringLiteral("FONTE.PDF"));
    ASSERT_FALSE(pdf.isEmpty());

    // Two dots: the copy is another file.
    pasta.gravar(QStringLiteral("dados/rel.2026.pdf"), pdf);
    ResultadoPrograma r = converter(pasta, QStringLiteral("dados/rel.2026.pdf"));
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("dados/REL.PDF")), pdf);
    EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));

    // One dot: the copy would be the report itself, in any letter case.
    for (const char* nome : {"dados/rel.pdf", "dados/REL.PDF", "dados/Rel.Pdf"}) {
        PastaTemporaria outra;
        outra.gravar(QString::fromUtf8(nome), pdf);
        r = converter(outra, QString::fromUtf8(nome));
        EXPECT_EQ(r.codigoSaida, 1) << nome;
        EXPECT_EQ(outra.ler(QStringLiteral("RET.TXT")),
                  QByteArray("Erro: O arquivo j\xe1 \xe9 um pdf.\r\n"))
            << nome;
        EXPECT_EQ(outra.ler(QString::fromUtf8(nome)), pdf) << nome;
        EXPECT_EQ(QDir(outra.caminho(QStringLiteral("dados"))).entryList(QDir::Files).size(), 1)
            << nome;
    }
}

TEST(ConversaoRelatorioTest, FailuresAndAMissingReport) {
    {
        SCOPED_TRACE("missing report: nothing written, the program ends");
        PastaTemporaria pasta;
        const ResultadoPrograma r = converter(pasta, QStringLiteral("dados/nao_existe.txt"));
        EXPECT_TRUE(r.terminou);
        EXPECT_EQ(r.codigoSaida, 0);
        EXPECT_TRUE(r.linhas(QStringLiteral("MSG: ")).isEmpty());
        EXPECT_TRUE(QDir(pasta.caminho()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
    {
        SCOPED_TRACE("a folder where the PDF goes");
        PastaTemporaria pasta;
        pasta.gravarAnsi(QStringLiteral("vendas.txt"), kRelatorio);
        pasta.criarPasta(QStringLiteral("VENDAS.PDF"));
        const ResultadoPrograma r = converter(pasta, QStringLiteral("vendas.txt"));
        EXPECT_EQ(r.codigoSaida, 1);
        EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
                  QByteArray("Erro: problema ao salvar arquivo.\r\n"));
    }
    {
        SCOPED_TRACE("rich text the reader refuses: the result line, the reason, no PDF");
        PastaTemporaria pasta;
        pasta.gravar(QStringLiteral("vendas.rtf"), "{\\rtf1 " + QByteArray(1000, '{'));
        const ResultadoPrograma r = converter(pasta, QStringLiteral("vendas.rtf"));
        EXPECT_EQ(r.codigoSaida, 1);
        EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
                  QByteArray("Erro: problema ao salvar arquivo.\r\n"));
        EXPECT_TRUE(r.saidaErro.contains(QStringLiteral("mais de 512 grupos aninhados")))
            << r.saidaErro.toStdString();
        EXPECT_FALSE(pasta.existe(QStringLiteral("VENDAS.PDF")));
    }
    {
        SCOPED_TRACE("a paper nobody knows: the printer message, nothing in RET.TXT");
        PastaTemporaria pasta;
        pasta.gravarAnsi(QStringLiteral("vendas.txt"), kRelatorio);
        const ResultadoPrograma r =
            converter(pasta, QStringLiteral("vendas.txt"), QStringLiteral("Papiro"));
        EXPECT_EQ(r.codigoSaida, 1);
        EXPECT_EQ(r.linhas(QStringLiteral("MSG: ")),
                  QStringList{QString::fromUtf8(
                      "Erro, verifique que existe uma impressora padrão instalada.")});
        EXPECT_FALSE(pasta.existe(QStringLiteral("RET.TXT")));
        EXPECT_FALSE(pasta.existe(QStringLiteral("VENDAS.PDF")));
    }
}
