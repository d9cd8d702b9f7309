// The reader on hand-written rich text, mostly as a Windows rich-edit
// control writes it: code pages, Unicode, destinations, formatting,
// paragraphs, breaks, tables, pictures and hostile input.
#include "viewer/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>

namespace {

// What rich-edit writes around a paragraph.
QByteArray richEdit(const QByteArray& corpo) {
    // The header fixes what the cases rely on: \f0 is a Western font, \f1 a Cyrillic one (charset
    // 204) and \f2 a Japanese one (charset 128). The first colour entry is empty, so \cf1 is red
    // and 2 is blue. The \par after the body gives each text exactly one final line end.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046{\\fonttbl{"
           "\\f0\\fnil\\fcharset0 "
           "Calibri;}{\\f1\\fnil\\fcharset204 Arial;}{\\f2\\fnil\\fcharset128 MS Gothic;}}\r\n"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
           "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 "
           "\r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang22 " +
           corpo + "\\par\r\n}\r\n";
}

// The text with one "\n" between paragraphs and at the edges of a table,
// line breaks and no-break spaces kept as they are.
QString texto(const QByteArray& rtf) {
    // toPlainText() would turn no-break spaces into blanks and line breaks into "\n", hiding what
    // the cases check. The raw text keeps them, but also holds U+2029 between paragraphs and
    // U+FDD0 and U+FDD1 at table edges, which are made "\n" here.
    QString bruto = lerRtf(rtf)->toRawText();
    for (const char16_t separador : {u'\u2029', u'\uFDD0', u'\uFDD1'}) {
        bruto.replace(QChar(separador), u'\n');
    }
    return bruto;
}

QTextCursor achar(const QTextDocument& documento, const QString& procurado) {
    // The match is left selected with the position at its end, so charFormat() gives the format of
    // its last character and position() the place right after it.
    const QTextCursor cursor = documento.find(procurado);
    EXPECT_FALSE(cursor.isNull()) << procurado.toStdString();
    return cursor;
}

QByteArray hexDaImagem(const char* formato) {
    // 8 by 6 is 48 pixels, the number the picture limits are set around.
    QImage imagem(8, 6, QImage::Format_RGB32);
    imagem.fill(QColor(0, 0, 255));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return buffer.data().toHex();
}

int contarImagens(const QTextDocument& documento) {
    int total = 0;
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        // Neighbouring characters of equal format can share a fragment, so pictures in a row are
        // counted one by one only while each has an image format of its own.
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            total += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        }
    }
    return total;
}

}  // namespace

TEST(RtfReaderTest, RichTextIsWhatStartsWithTheRtfGroup) {
    // The check is on the first five bytes exactly: nothing may come before the brace and the
    // letters must be lower case, but the version number may be missing.
    EXPECT_TRUE(ehRichText("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(ehRichText("{\\rtf"));
    EXPECT_FALSE(ehRichText(" {\\rtf1}"));
    EXPECT_FALSE(ehRichText("{\\RTF1}"));
    EXPECT_FALSE(ehRichText("Relatorio de vendas"));
    EXPECT_FALSE(ehRichText(""));
    EXPECT_THROW(lerRtf("Relatorio de vendas"), ErroRtf);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; FAIL() is
    // reached only when nothing was thrown.
    try {
        lerRtf("%PDF-1.4");
        FAIL();
    } catch (const ErroRtf& erro) {
        EXPECT_EQ(erro.mensagem(), QString::fromUtf8("O arquivo não é um texto RTF."));
    }
}

TEST(RtfReaderTest, TextThroughCodePagesUnicodeAndEscapes) {
    const struct {
        const char* corpo;
        const char* esperado;  // UTF-8, without the final paragraph mark
    } casos[] = {
        {"Relat\\'f3rio de vendas \\'80 5,00", "Relatório de vendas € 5,00"},
        {"\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2", "Привет"},
        {"\\f2 \\'93\\'fa\\'96\\'7b", "日本"},
        {"\\u945?\\u946?", "αβ"},
        {"\\u8364\\'80 x", "€ x"},
        {"\\uc2\\u8364\\'80\\'80x", "€x"},
        {"\\uc0\\u945 a", "αa"},
        {"{\\uc3\\u945 a}bc", "αbc"},
        {"\\u-3913?", "\uF0B7"},
        {"\\u99999999?", "\uFFFD"},
        {"a\\\\b\\{c\\}d", "a\\b{c}d"},
        {"a\\~b\\_c", "a\u00A0b\u2011c"},
        {"a\\tab b\\line c", "a\tb\u2028c"},
        {"\\ldblquote x\\rdblquote \\emdash\\endash\\bullet", "“x”—–•"},
        {"a{\\*\\desconhecido oculto}b", "ab"},
        {"a\\desconhecido b", "ab"},
        {"a{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}b", "alinkb"},
        {"a{\\v oculto}b", "ab"},
        {"a{\\footnote nota}b{\\header cab}c{\\info{\\title t}}d", "abcd"},
        {"a{\\*\\blob\\bin4 {{\\}}b", "ab"},
        {"a\\-b\\:c", "abc"},
        {"a\r\nb", "ab"},
        {"a\\\r\nb", "a\nb"},
        {"x{\\pntext\\f0 1.\\tab}y", "x1.\ty"},
    };
    for (const auto& caso : casos) {
        // The added line end is the \par that richEdit writes after the body.
        EXPECT_EQ(texto(richEdit(caso.corpo)), QString::fromUtf8(caso.esperado) + u'\n')
            << caso.corpo;
    }
}

TEST(RtfReaderTest, AnsiCodePageOfTheDocumentAndOfAFont) {
    // The page of the current font, from \fcharset or \cpg, goes before that of the document: byte
    // e1 is á in 1252 but α in the Greek font. With no \ansicpg, or one that does not exist, bytes
    // are read as 1252. No \par closes these texts, so no line end is expected.
    EXPECT_EQ(texto("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0}"), QString::fromUtf8("Пр"));
    EXPECT_EQ(texto("{\\rtf1\\ansi \\'e7\\'e3}"), QString::fromUtf8("çã"));
    EXPECT_EQ(texto("{\\rtf1\\ansi\\ansicpg999999 \\'e7}"), QString::fromUtf8("ç"));
    EXPECT_EQ(texto("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset161 Greek;}}\\f0\\'e1}"),
              QString::fromUtf8("α"));
    EXPECT_EQ(texto("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1250 X;}}\\f0\\'b9}"),
              QString::fromUtf8("ą"));
}

TEST(RtfReaderTest, CharacterFormatting) {
    // Each format sits in a group of its own and must be undone at the closing brace, or it would
    // leak into the words after it. The last two groups turn formatting off again inside the
    // group, with \plain and with \b0.
    const auto documento = lerRtf(richEdit(
        "normal {\\b negrito} {\\i italico} {\\ul sublinhado}{\\ulnone nada} {\\strike riscado} "
        "{\\fs36 grande} {\\cf1 vermelho} {\\highlight2 marcado} {\\f1 arial} {\\super alto} "
        "{\\b\\i\\ul\\fs40\\cf1\\plain simples} {\\b\\b0 desligado}"));
    const QTextCharFormat normal = achar(*documento, "normal").charFormat();
    EXPECT_FALSE(normal.font().bold());
    // \fs counts half points, so the \fs22 from richEdit is 11 points.
    EXPECT_DOUBLE_EQ(normal.fontPointSize(), 11.0);
    EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{"Calibri"});
    EXPECT_TRUE(achar(*documento, "negrito").charFormat().font().bold());
    EXPECT_TRUE(achar(*documento, "italico").charFormat().fontItalic());
    EXPECT_TRUE(achar(*documento, "sublinhado").charFormat().fontUnderline());
    EXPECT_FALSE(achar(*documento, "nada").charFormat().fontUnderline());
    EXPECT_TRUE(achar(*documento, "riscado").charFormat().fontStrikeOut());
    EXPECT_DOUBLE_EQ(achar(*documento, "grande").charFormat().fontPointSize(), 18.0);
    EXPECT_EQ(achar(*documento, "vermelho").charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(achar(*documento, "marcado").charFormat().background().color(), QColor(0, 0, 255));
    EXPECT_EQ(achar(*documento, "arial").charFormat().fontFamilies().toStringList(),
              QStringList{"Arial"});
    EXPECT_EQ(achar(*documento, "alto").charFormat().verticalAlignment(),
              QTextCharFormat::AlignSuperScript);
    const QTextCharFormat simples = achar(*documento, "simples").charFormat();
    EXPECT_FALSE(simples.font().bold());
    EXPECT_FALSE(simples.fontUnderline());
    // \plain goes back to the RTF default of 24 half points, 12 points, and not to the 11 points
    // that were in force before the group.
    EXPECT_DOUBLE_EQ(simples.fontPointSize(), 12.0);
    // A text without a colour gets no brush at all, rather than black.
    EXPECT_EQ(simples.foreground().style(), Qt::NoBrush);
    EXPECT_FALSE(achar(*documento, "desligado").charFormat().font().bold());
}

TEST(RtfReaderTest, ParagraphFormattingIsThatInForceAtTheParagraphMark) {
    // Each paragraph but the last opens with \pard alone or before its own settings, and \pard
    // must clear what the paragraph before it had set. The last one asks for an indent far beyond
    // range.
    const auto documento = lerRtf(
        "{\\rtf1\\ansi\\pard\\qc centro\\par\\pard\\qr direita\\par\\pard\\qj justo\\par"
        "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240 recuado\\par\\pard esquerda\\par"
        "\\pard\\qc\\li999999999999 enorme\\par}");
    const struct {
        const char* texto;
        Qt::Alignment alinhamento;
    } alinhamentos[] = {{"centro", Qt::AlignHCenter},
                        {"direita", Qt::AlignRight},
                        {"justo", Qt::AlignJustify},
                        {"esquerda", Qt::AlignLeft}};
    for (const auto& caso : alinhamentos) {
        EXPECT_EQ(
            achar(*documento, caso.texto).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            caso.alinhamento)
            << caso.texto;
    }
    const QTextBlockFormat recuado = achar(*documento, "recuado").blockFormat();
    // Twips become pixels by dividing by 15, since there are 1440 twips and 96 pixels to an inch:
    // 720 is 48 and -360 is -24.
    EXPECT_DOUBLE_EQ(recuado.leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(recuado.rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(recuado.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(recuado.topMargin(), 8.0);
    EXPECT_DOUBLE_EQ(recuado.bottomMargin(), 16.0);
    EXPECT_DOUBLE_EQ(achar(*documento, "esquerda").blockFormat().leftMargin(), 0.0);
    // Indents are held to 31680 twips, so the huge \li gives 2112 pixels instead of overflowing.
    EXPECT_DOUBLE_EQ(achar(*documento, "enorme").blockFormat().leftMargin(), 31680 / 15.0);
}

TEST(RtfReaderTest, PageBreakStartsTheNextParagraphOnANewPage) {
    // \page ends the paragraph it stands in and puts the break on the one after it. For "tres" the
    // \pagebb comes after the word, yet it still counts, because paragraph settings are taken at
    // the \par.
    const auto documento = lerRtf("{\\rtf1\\ansi um\\page dois\\par tres\\pard\\pagebb\\par}");
    EXPECT_EQ(texto("{\\rtf1\\ansi um\\page dois\\par tres\\par}"),
              QStringLiteral("um\ndois\ntres\n"));
    EXPECT_EQ(achar(*documento, "um").blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
    EXPECT_EQ(achar(*documento, "dois").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(achar(*documento, "tres").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReaderTest, TablesRowByRowAndTheTextAfterThem) {
    // The second row declares two cells but ends three, so the table has to grow to three columns
    // to keep C2.
    const auto documento = lerRtf(richEdit(
        "antes\\par\\trowd\\trgaph108\\trleft-108\\cellx1500\\cellx3000\\pard\\intbl A1\\cell "
        "B1\\cell\\row\\trowd\\trgaph108\\cellx1500\\cellx3000\\pard\\intbl A2\\cell "
        "B2\\cell C2\\cell\\row\\pard depois"));
    const QTextCursor b2 = achar(*documento, "B2");
    QTextTable* tabela = b2.currentTable();
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rows(), 2);
    EXPECT_EQ(tabela->columns(), 3);
    EXPECT_EQ(tabela->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("B2"));
    EXPECT_EQ(tabela->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("A1"));
    EXPECT_EQ(tabela->cellAt(1, 2).firstCursorPosition().block().text(), QStringLiteral("C2"));
    EXPECT_EQ(achar(*documento, "antes").currentTable(), nullptr);
    // The row is followed by \pard without \intbl, which must close the table; otherwise the text
    // would land in a cell.
    EXPECT_EQ(achar(*documento, "depois").currentTable(), nullptr);
    EXPECT_GT(achar(*documento, "depois").position(), tabela->lastPosition());
}

// Cells beyond the column limit, or reaching past the width limit, are
// left out; the last cell shown ends in "…" when they held anything.
TEST(RtfReaderTest, CellsBeyondTheColumnOrWidthLimitAreLeftOutMarked) {
    // With edges 500 twips apart, a width of 1600 holds the cells ending at 500, 1000 and 1500;
    // the one ending at 2000 is out. When the cells from 3 on are empty, nothing was lost and no
    // mark is set. At width 400 even the first cell is too wide, but one is still shown.
    const struct {
        int colunas;
        int largura;  // twips; 0 none
        int vazias;   // the cells from this one on are empty
        int mostradas;
        const char* ultima;  // text of the last cell shown
        int passo = 500;     // twips between the cells' right edges
    } casos[] = {
        {4, 0, 10, 4, "c3 \u2026"},
        {64, 1600, 10, 3, "c2 \u2026"},
        {64, 1600, 3, 3, "c2"},
        {64, 400, 10, 1, "c0 \u2026"},
        {64, 0, 10, 10, "c9"},
        {64, 100000, 10, 10, "c9"},
        // Cells too narrow for a letter still take room on the line: no
        // more of them are shown than the width holds.
        {64, 1600, 10, 5, "c4 \u2026", 20},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message()
                     << caso.colunas << " " << caso.largura << " " << caso.vazias);
        QByteArray linha = "{\\rtf1\\ansi antes\\par\\trowd";
        QByteArray celulas;
        for (int i = 0; i < 10; ++i) {
            // \cellx gives the right edge measured from the margin, not the width of the cell, so
            // it grows with each one.
            linha += "\\cellx" + QByteArray::number((i + 1) * caso.passo);
            celulas += (i < caso.vazias ? "c" + QByteArray::number(i) : QByteArray()) + "\\cell ";
        }
        LimitesRtf limites;
        limites.colunasMaximas = caso.colunas;
        limites.larguraMaximaTwips = caso.largura;
        const auto documento =
            lerRtf(linha + "\\pard\\intbl " + celulas + "\\row\\pard depois\\par}", limites);
        QTextTable* tabela = achar(*documento, "c0").currentTable();
        ASSERT_NE(tabela, nullptr);
        EXPECT_EQ(tabela->columns(), caso.mostradas);
        EXPECT_EQ(tabela->cellAt(0, caso.mostradas - 1).firstCursorPosition().block().text(),
                  QString::fromUtf8(caso.ultima));
        // Text of a cell left out must not turn up elsewhere in the document, such as after the
        // table. Empty cells have nothing to look for, so the loop ends at vazias.
        for (int i = caso.mostradas; i < caso.vazias; ++i) {
            EXPECT_TRUE(documento->find("c" + QString::number(i)).isNull()) << i;
        }
        EXPECT_EQ(achar(*documento, "depois").currentTable(), nullptr);
    }
}

TEST(RtfReaderTest, PngAndJpegPicturesOtherKindsLeftOut) {
    const QByteArray png = hexDaImagem("PNG");
    const QByteArray jpeg = hexDaImagem("JPEG");
    QByteArray binario = QByteArray::fromHex(png);
    // Letters between the pictures show that what follows each one is still read. The three that
    // count are the PNG in hex, the JPEG inside \shppict and the PNG as raw bytes after \bin,
    // whose length must be exact or the reader would take picture bytes for markup. The metafiles
    // and the PNG cut after four bytes are left out.
    const auto documento =
        lerRtf("{\\rtf1\\ansi a{\\pict\\pngblip\\picw8\\pich6\\picwgoal1500\\pichgoal900 " + png +
               "}b{\\*\\shppict{\\pict\\jpegblip\\picscalex50\\picscaley200 " + jpeg +
               "}}{\\nonshppict{\\pict\\wmetafile8 0100}}c{\\pict\\pngblip\\bin" +
               QByteArray::number(binario.size()) + " " + binario +
               "}d{\\pict\\emfblip 0100}e"
               "{\\pict\\pngblip 89504e47}f}");
    EXPECT_EQ(contarImagens(*documento), 3);
    // Each picture stands in the text as one replacement character, removed here so that only the
    // letters are compared.
    EXPECT_EQ(documento->toPlainText().remove(QChar::ObjectReplacementCharacter),
              QStringLiteral("abcdef"));
    const QTextCursor primeira = achar(*documento, "a");
    QTextCursor cursor(primeira);
    // charFormat() describes the character before the position, so the cursor has to move past the
    // picture that follows the letter.
    cursor.setPosition(primeira.position() + 1);
    const QTextImageFormat formato = cursor.charFormat().toImageFormat();
    // The wanted size in twips goes before the pixel size: 1500 / 15 is 100 and 900 / 15 is 60.
    EXPECT_DOUBLE_EQ(formato.width(), 100.0);
    EXPECT_DOUBLE_EQ(formato.height(), 60.0);
    const QImage imagem =
        documento->resource(QTextDocument::ImageResource, formato.name()).value<QImage>();
    EXPECT_EQ(imagem.size(), QSize(8, 6));
    cursor.setPosition(achar(*documento, "b").position() + 1);
    // No wanted size is given, so the 8 by 6 pixels are scaled by 50 and 200 per cent, to 4 by 12.
    EXPECT_DOUBLE_EQ(cursor.charFormat().toImageFormat().width(), 4.0);
    EXPECT_DOUBLE_EQ(cursor.charFormat().toImageFormat().height(), 12.0);
}

TEST(RtfReaderTest, PicturesBeyondTheirLimitsAreLeftOut) {
    const QByteArray png = hexDaImagem("PNG");  // 48 pixels
    const QByteArray rtf = "{\\rtf1\\ansi{\\pict\\pngblip " + png + "}{\\pict\\pngblip " + png +
                           "}{\\pict\\pngblip " + png + "}}";
    const struct {
        qint64 porImagem;
        qint64 porDocumento;
        int lidas;
    } casos[] = {{48, 1000, 3}, {47, 1000, 0}, {48, 100, 2}};
    // Both limits are in pixels. A picture of exactly 48 is still read and one over the limit is
    // not. With 100 for the document, two pictures take 96 and a third would make 144, so it is
    // left out.
    for (const auto& caso : casos) {
        LimitesRtf limites;
        limites.pixelsPorImagem = caso.porImagem;
        limites.pixelsPorDocumento = caso.porDocumento;
        EXPECT_EQ(contarImagens(*lerRtf(rtf, limites)), caso.lidas) << caso.porImagem;
    }
}

TEST(RtfReaderTest, HostileInputIsReadOrRefusedWithoutFault) {
    const struct {
        QByteArray rtf;
        const char* esperado;  // UTF-8 text, without line ends
    } casos[] = {
        {"{\\rtf1 a", "a"},
        {"{\\rtf1 a}}}}b", "a"},
        {"{\\rtf1 a\\", "a"},
        {"{\\rtf1 a\\'4", "a4"},
        {"{\\rtf1 a\\'zzb}", "azzb"},
        {"{\\rtf1 \\fs99999999999999999999999 a\\li-99999999999999 b\\par}", "ab"},
        {"{\\rtf1 a\\bin999999999", "a"},
        {"{\\rtf1 a\\bin-5 b}", "ab"},
        {"{\\rtf1 \\uc99999999\\u945 abc}", "α"},
        {"{\\rtf1 a\\cell b\\row c}", "abc"},
        {"{\\rtf1 \\cellx1\\cellx2\\row\\cell\\cell\\cell}", ""},
        {"{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0a ffffffff}x}", "x"},
        {"{\\rtf1 {\\colortbl;\\red999\\green-4;}\\cf1 a\\cf99999 b}", "ab"},
        {"{\\rtf1 \\" + QByteArray(100000, 'a') + " x}", "x"},
    };
    for (const auto& caso : casos) {
        // Line ends are removed because some cases make paragraphs or tables, whose edges do not
        // matter here. Only the first 60 bytes go into the message, as one case is over 100,000
        // bytes long.
        EXPECT_EQ(texto(caso.rtf).remove(u'\n'), QString::fromUtf8(caso.esperado))
            << caso.rtf.left(60).constData();
    }
}

TEST(RtfReaderTest, NestingDeeperThanTheLimitIsRefused) {
    LimitesRtf limites;
    limites.profundidadeMaxima = 50;
    // The outer group and 48 more are 49 levels, under the limit of 50, and the 49 closing braces
    // match them.
    const QByteArray dentro = "{\\rtf1 " + QByteArray(48, '{') + "x" + QByteArray(49, '}');
    EXPECT_EQ(texto(dentro), QStringLiteral("x"));
    EXPECT_NO_THROW(lerRtf(dentro, limites));
    // This opens 51 levels. They are left unclosed, which alone would not be refused, so the
    // exception can only come from the depth.
    const QByteArray fundo = "{\\rtf1 " + QByteArray(50, '{') + "x";
    try {
        lerRtf(fundo, limites);
        FAIL();
    } catch (const ErroRtf& erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("O texto RTF tem mais de 50 grupos aninhados."));
    }
    // Uses the default limits: a million open braces must end in the exception and not in a stack
    // or memory used up.
    EXPECT_THROW(lerRtf("{\\rtf1 " + QByteArray(1000000, '{')), ErroRtf);
}
