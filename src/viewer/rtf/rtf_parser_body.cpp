// The control words of the document's text: characters, paragraphs,
// tables and the words that stand for a character.
#include <QBrush>
#include <QFont>
#include <utility>

#include "viewer/rtf/rtf_parser.h"

namespace rtf {

namespace {

// Lengths beyond 22 inches are clamped: no page is wider.
constexpr int kTwipsLimit = 31680;

// Negative values become 0 unless the caller passes a lower minimum, as \fi does: -200 gives 0 by
// default but stays -200 there.
int clampTwips(int twips, int minimum = 0) {
    return qBound(minimum, twips, kTwipsLimit);
}

// An inch is 1440 twips and is taken as 96 pixels, hence 15 twips to a pixel: 720 twips give 48.
qreal pixelsOfTwips(int twips) {
    return twips / 15.0;
}

// A toggle word: on without a parameter, off with 0.
bool toggled(bool hasParameter, int parameter) {
    // So \b and \b1 switch bold on, and \b0 switches it off.
    return !hasParameter || parameter != 0;
}

// Words that stand for one character.
constexpr std::pair<const char*, char16_t> kCharacterWords[] = {
    {"tab", u'\t'},         {"line", u'\u2028'},      {"emdash", u'\u2014'},
    {"endash", u'\u2013'},  {"bullet", u'\u2022'},    {"lquote", u'\u2018'},
    {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
    {"emspace", u'\u2003'}, {"enspace", u'\u2002'},   {"qmspace", u'\u2005'},
    {"zwj", u'\u200D'},     {"zwnj", u'\u200C'},      {"ltrmark", u'\u200E'},
    {"rtlmark", u'\u200F'}, {"nestcell", u'\t'},      {"nestrow", u'\u2028'},
};

// Characters a document line cannot hold; tabs and line separators stay.
QString withoutControlCharacters(QString text) {
    // Line feeds go too, because QTextCursor::insertText would turn one into a new block. U+2028
    // lies above 0x20 and needs no exception.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

}  // namespace

// Words that stand for a character come first and only add to the pending text, so they do not
// break up a run. Any other word flushes before it is looked at: in "a\b b" the "a" is written
// while bold is still off. The same flush puts a cell's text in place before \cell ends it.
void Parser::onBodyWord(QByteArrayView word, bool hasParameter, int parameter) {
    if (onTextWord(word)) {
        return;
    }
    flushText();
    if (onCharacterWord(word, hasParameter, parameter) || onParagraphWord(word, parameter) ||
        onTableWord(word, parameter)) {
        return;
    }
    const bool inTable = state().paragraph.inTable;
    if (word == "par" || word == "sect") {
        // A section end is treated as a plain paragraph end. Words not handled by now are ignored,
        // having done no more than flush.
        builder_.endParagraph(blockFormat(), inTable, row_);
    } else if (word == "page") {
        builder_.pageBreak(blockFormat(), inTable, row_);
    }
}

bool Parser::onTextWord(QByteArrayView word) {
    for (const auto& [name, character] : kCharacterWords) {
        if (word == name) {
            // A nested table is flattened this way into the text of the outer cell: \nestcell
            // leaves a tab and \nestrow a line separator.
            appendText(QString(QChar(character)));
            return true;
        }
    }
    return false;
}

// Returns whether the word was a character property. Changes go to the top state only, so they are
// undone when the group closes; the caller must already have flushed the text read under the old
// values.
bool Parser::onCharacterWord(QByteArrayView word, bool hasParameter, int parameter) {
    CharacterState& c = state().characters;
    const bool on = toggled(hasParameter, parameter);
    if (word == "plain") {
        c = CharacterState();
    } else if (word == "b") {
        c.bold = on;
    } else if (word == "i") {
        c.italic = on;
    } else if (word == "ulnone") {
        c.underline = false;
    } else if (word == "ul" || (word.startsWith("ul") && word != "ulc")) {
        c.underline = on;
    } else if (word == "strike" || word == "striked") {
        c.strike = on;
    } else if (word == "v") {
        c.hidden = on;
    } else if (word == "fs") {
        // Sizes are in half points: 24, used for zero or negative values, is 12 points, and the
        // cap of 3276 is 1638 points.
        c.halfPoints = parameter > 0 ? qMin(parameter, 3276) : 24;
    } else if (word == "f") {
        c.font = parameter;
    } else if (word == "cf") {
        c.foreground = parameter;
    } else if (word == "highlight" || word == "cb") {
        // \highlight and \cb share one field, so the later of the two wins.
        c.background = parameter;
    } else if (word == "super") {
        c.position = VerticalPosition::Superscript;
    } else if (word == "sub") {
        c.position = VerticalPosition::Subscript;
    } else if (word == "nosupersub") {
        c.position = VerticalPosition::Normal;
    } else {
        return false;
    }
    return true;
}

bool Parser::onParagraphWord(QByteArrayView word, int parameter) {
    ParagraphState& p = state().paragraph;
    if (word == "pard") {
        p = ParagraphState();
    } else if (word == "ql") {
        p.alignment = Alignment::Left;
    } else if (word == "qc") {
        p.alignment = Alignment::Center;
    } else if (word == "qr") {
        p.alignment = Alignment::Right;
    } else if (word == "qj") {
        p.alignment = Alignment::Justify;
    } else if (word == "li") {
        p.leftIndent = clampTwips(parameter);
    } else if (word == "ri") {
        p.rightIndent = clampTwips(parameter);
    } else if (word == "fi") {
        // A first-line indent may be negative, which gives a hanging indent.
        p.firstIndent = clampTwips(parameter, -kTwipsLimit);
    } else if (word == "sb") {
        p.spaceBefore = clampTwips(parameter);
    } else if (word == "sa") {
        p.spaceAfter = clampTwips(parameter);
    } else if (word == "pagebb") {
        p.pageBreakBefore = true;
    } else if (word == "intbl") {
        // No word clears inTable or pageBreakBefore by itself; they go back with \pard or when the
        // group closes.
        p.inTable = true;
    } else {
        return false;
    }
    return true;
}

bool Parser::onTableWord(QByteArrayView word, int parameter) {
    if (word == "trowd") {
        // The row definition belongs to the parser and not to the group state, so it outlives the
        // group it was read in and serves further rows until the next \trowd.
        row_ = RowDefinition();
    } else if (word == "cellx") {
        // Edges past the column limit are ignored, which bounds the list however many \cellx words
        // the input has.
        if (row_.cellRightEdges.size() < limits_.colunasMaximas) {
            // An edge may be negative, as a table can begin left of the margin; the range is
            // -31680 to 126720 twips.
            row_.cellRightEdges.append(qBound(-kTwipsLimit, parameter, 4 * kTwipsLimit));
        }
    } else if (word.startsWith("clbrdr") || word.startsWith("trbrdr")) {
        row_.bordered = true;
    } else if (word == "cell") {
        builder_.endCell(blockFormat(), row_);
    } else if (word == "row") {
        builder_.endRow();
    } else {
        return false;
    }
    return true;
}

void Parser::appendBytes(QByteArrayView bytes) {
    if (state().characters.hidden) {
        return;
    }
    const int page = codePage();
    // Bytes are gathered so that a double-byte character written as two hex bytes, such as
    // \'82\'a0, is decoded in one piece. The waiting bytes must share one code page, and \ansicpg
    // or \deff can change the page without a flush, so the older bytes are decoded first under
    // their own page.
    if (!pendingBytes_.isEmpty() && page != pendingCodePage_) {
        flushBytes();
    }
    pendingCodePage_ = page;
    pendingBytes_.append(bytes);
}

void Parser::appendText(const QString& text) {
    if (state().characters.hidden) {
        return;
    }
    // Earlier bytes must be decoded first, or this text would overtake them: "a\emdash b" needs
    // its "a" in pendingText_ before the dash.
    flushBytes();
    pendingText_.append(text);
}

void Parser::flushBytes() {
    if (!pendingBytes_.isEmpty()) {
        pendingText_.append(decoders_.decode(pendingCodePage_, pendingBytes_));
        pendingBytes_.clear();
    }
}

// Writes the pending text with the formats in force now, so it has to be called before a format,
// the row definition or the group stack changes.
void Parser::flushText() {
    flushBytes();
    if (pendingText_.isEmpty()) {
        return;
    }
    // The emptiness test comes before the filter, so text made up of control characters alone
    // reaches the builder as an empty string.
    builder_.addText(withoutControlCharacters(std::move(pendingText_)), characterFormat(),
                     blockFormat(), state().paragraph.inTable, row_);
    // A moved-from string has no specified content; clearing it ensures that the next run starts
    // empty.
    pendingText_.clear();
}

int Parser::codePage() const {
    const int index = state().characters.font >= 0 ? state().characters.font : defaultFont_;
    const FontEntry* font = fonts_.find(index);
    // The font's code page outranks the document's: with 1252 for the document and 1251 for the
    // font, bytes are read as 1251. A font that is not in the table, or whose page is 0, falls
    // back to the document's.
    return font != nullptr && font->codePage != 0 ? font->codePage : documentCodePage_;
}

QTextCharFormat Parser::characterFormat() const {
    const CharacterState& c = state().characters;
    QTextCharFormat format;
    const FontEntry* font = fonts_.find(c.font >= 0 ? c.font : defaultFont_);
    if (font != nullptr && !font->family.isEmpty()) {
        format.setFontFamilies(QStringList{font->family});
    }
    format.setFontPointSize(c.halfPoints / 2.0);
    format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(c.italic);
    format.setFontUnderline(c.underline);
    format.setFontStrikeOut(c.strike);
    const QColor foreground = colors_.at(c.foreground);
    // Index 0 stands for the automatic colour. It and invalid entries leave the property unset, so
    // the text keeps the default colour; the background below follows the same rule.
    if (c.foreground > 0 && foreground.isValid()) {
        format.setForeground(QBrush(foreground));
    }
    const QColor background = colors_.at(c.background);
    if (c.background > 0 && background.isValid()) {
        format.setBackground(QBrush(background));
    }
    if (c.position == VerticalPosition::Superscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (c.position == VerticalPosition::Subscript) {
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
    return format;
}

QTextBlockFormat Parser::blockFormat() const {
    const ParagraphState& p = state().paragraph;
    QTextBlockFormat format;
    switch (p.alignment) {
        case Alignment::Left:
            format.setAlignment(Qt::AlignLeft);
            break;
        case Alignment::Center:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case Alignment::Right:
            format.setAlignment(Qt::AlignRight);
            break;
        case Alignment::Justify:
            format.setAlignment(Qt::AlignJustify);
            break;
    }
    format.setLeftMargin(pixelsOfTwips(p.leftIndent));
    format.setRightMargin(pixelsOfTwips(p.rightIndent));
    // The indent is relative to the left margin: \li720 with \fi-360 gives a margin of 48 and an
    // indent of -24, so the first line starts at 24 pixels.
    format.setTextIndent(pixelsOfTwips(p.firstIndent));
    format.setTopMargin(pixelsOfTwips(p.spaceBefore));
    format.setBottomMargin(pixelsOfTwips(p.spaceAfter));
    if (p.pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    return format;
}

}  // namespace rtf
