/*
 * Sorts RTF tokens by kind and by the destination of the innermost group, and passes their content
 * to the body text, the font table, the colour table or the current picture. Opening a group
 * copies the top state and closing it pops the copy, so a change of format or destination ends
 * with its group. Body text waits in pending buffers, so both brace handlers flush before they
 * touch the stack. A picture reaches the builder when its own group closes. The walk stops at the
 * end of the outermost group or of the input.
 */
#include "viewer/rtf/rtf_parser.h"

#include <QImage>
#include <array>
#include <utility>

namespace rtf {

namespace {

// Destinations whose text is not part of the document.
constexpr std::array<const char*, 40> kSkippedDestinations = {
    "info",         "stylesheet",
    "header",       "headerl",
    "headerr",      "headerf",
    "footer",       "footerl",
    "footerr",      "footerf",
    "footnote",     "annotation",
    "atnid",        "atnauthor",
    "fldinst",      "objdata",
    "objclass",     "nonshppict",
    "txe",          "xe",
    "tc",           "template",
    "filetbl",      "revtbl",
    "listtable",    "listoverridetable",
    "rsidtbl",      "generator",
    "themedata",    "colorschememapping",
    "latentstyles", "datastore",
    "xmlnstbl",     "mmathPr",
    "pgdsctbl",     "bkmkstart",
    "bkmkend",      "pn",
    "userprops",    "docvar",
};

bool isSkippedDestination(QByteArrayView word) {
    for (const char* name : kSkippedDestinations) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

// stack_(1) puts a base state below the file's outermost group, so state() is valid before the
// first opening brace and after the last closing one.
Parser::Parser(QTextDocument* document, const LimitesRtf& limits, EntregaFatiaRtf sink)
    : limits_(limits), builder_(document, limits, std::move(sink)), stack_(1) {}

void Parser::parse(QByteArrayView input) {
    Tokenizer tokenizer(input);
    for (Token token = tokenizer.next(); token.kind != TokenKind::End && !ended_;
         token = tokenizer.next()) {
        onToken(token);
    }
    // Pending text must reach the builder before finish, which completes the document. This
    // matters when the input ends with groups still open, as no closing brace has flushed it then.
    flushText();
    builder_.finish(blockFormat());
}

void Parser::onToken(const Token& token) {
    switch (token.kind) {
        case TokenKind::GroupStart:
            openGroup();
            break;
        case TokenKind::GroupEnd:
            closeGroup();
            break;
        case TokenKind::ControlWord:
            if (!skipFallback()) {
                onControlWord(token.word, token.hasParameter, token.parameter);
            }
            break;
        case TokenKind::ControlSymbol:
            if (!skipFallback()) {
                onControlSymbol(token.symbol);
            }
            break;
        case TokenKind::HexByte:
            if (!skipFallback()) {
                const char byte = static_cast<char>(token.byte);
                onText(QByteArrayView(&byte, 1));
            }
            break;
        case TokenKind::Binary:
            if (state().destination == Destination::Picture) {
                picture_.addBinary(token.data);
            }
            break;
        case TokenKind::Text: {
            QByteArrayView bytes = token.data;
            // In plain text each byte counts as one fallback character: with one left to drop,
            // "?abc" becomes "abc". A token shorter than the count is dropped whole and the rest
            // of the count carries over to the next token.
            const qsizetype dropped = qMin<qsizetype>(skipRemaining_, bytes.size());
            skipRemaining_ -= static_cast<int>(dropped);
            onText(bytes.sliced(dropped));
            break;
        }
        case TokenKind::End:
            break;
    }
}

void Parser::openGroup() {
    flushText();
    skipRemaining_ = 0;
    ignorableNext_ = false;
    // The stack also holds the base state, so exactly profundidadeMaxima groups are accepted. With
    // a limit of 3, three open groups make the size 4, and the fourth opening brace finds 4 > 3
    // and throws.
    if (static_cast<int>(stack_.size()) > limits_.profundidadeMaxima) {
        throw ErroRtf(QStringLiteral("O texto RTF tem mais de %1 grupos aninhados.")
                          .arg(limits_.profundidadeMaxima));
    }
    stack_.push_back(stack_.back());
}

void Parser::closeGroup() {
    flushText();
    skipRemaining_ = 0;
    ignorableNext_ = false;
    if (stack_.size() <= 1) {
        return;  // a closing brace without its opening one
    }
    // The destination and depth are taken before the pop, because they belong to the group that is
    // closing; emitPicture then runs with the state of the group around it.
    const Destination closing = state().destination;
    const size_t depth = stack_.size();
    stack_.pop_back();
    if (closing == Destination::FontTable) {
        // Groups inside the font table inherit its destination, so this runs at the end of a
        // font's own group as well as at the end of the table.
        fonts_.endEntry(decoders_, documentCodePage_);
    }
    // Groups nested in a picture are deeper and do not match. If \pict came at stack size 3,
    // closing an inner group at 4 does nothing here, and closing the one at 3 emits the picture.
    if (depth == pictureDepth_) {
        pictureDepth_ = 0;
        emitPicture();
    }
    // Only the base state is left, so the outermost group has closed; parse stops and whatever
    // follows in the input is not read as document.
    ended_ = stack_.size() == 1;
}

void Parser::onControlWord(QByteArrayView word, bool hasParameter, int parameter) {
    if (state().destination == Destination::Skip) {
        return;
    }
    if (ignorableNext_) {
        ignorableNext_ = false;
        // After \* an unrecognised word skips its whole group. \shppict is let through so that the
        // \pict inside it is found. Outside the body changeDestination returns false, so a \*
        // group in the font table or in a picture is skipped as well.
        if (word != "shppict" && !changeDestination(word)) {
            state().destination = Destination::Skip;
            return;
        }
    }
    // A word that already switched the destination above arrives here a second time; it matches
    // nothing further and has no more effect.
    if (changeDestination(word) || onDocumentWord(word, parameter)) {
        return;
    }
    switch (state().destination) {
        case Destination::Body:
            onBodyWord(word, hasParameter, parameter);
            break;
        case Destination::FontTable:
            onFontTableWord(word, parameter);
            break;
        case Destination::ColorTable:
            onColorTableWord(word, parameter);
            break;
        case Destination::Picture:
            onPictureWord(word, parameter);
            break;
        case Destination::Skip:
            break;
    }
}

bool Parser::changeDestination(QByteArrayView word) {
    // A destination is entered from the body alone. Inside a table, a picture or a skipped group
    // it stays until the group closes and the popped state brings the old one back.
    if (state().destination != Destination::Body) {
        return false;
    }
    if (word == "fonttbl") {
        state().destination = Destination::FontTable;
    } else if (word == "colortbl") {
        state().destination = Destination::ColorTable;
    } else if (word == "pict") {
        state().destination = Destination::Picture;
        picture_ = Picture();
        // Remembers which group the picture belongs to, so that closeGroup can tell its end from
        // that of a group nested in it.
        pictureDepth_ = stack_.size();
    } else if (isSkippedDestination(word)) {
        state().destination = Destination::Skip;
    } else {
        return false;
    }
    return true;
}

bool Parser::onDocumentWord(QByteArrayView word, int parameter) {
    if (word == "ansicpg") {
        if (isKnownCodePage(parameter)) {
            documentCodePage_ = parameter;
        }
    } else if (word == "deff") {
        defaultFont_ = parameter;
    } else if (word == "mac") {
        documentCodePage_ = 10000;
    } else if (word == "pc") {
        documentCodePage_ = 437;
    } else if (word == "pca") {
        documentCodePage_ = 850;
    } else if (word == "uc") {
        state().unicodeSkip = qBound(0, parameter, 16);
    } else if (word == "u") {
        onUnicode(parameter);
    } else {
        return false;
    }
    return true;
}

void Parser::onUnicode(int parameter) {
    if (state().destination == Destination::Body && !state().characters.hidden) {
        // Values above 32767 are written as negative 16-bit numbers.
        const int unit = parameter < 0 ? parameter + 65536 : parameter;
        appendText(QString(QChar(unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : u'\uFFFD')));
    }
    skipRemaining_ = state().unicodeSkip;
}

void Parser::onControlSymbol(char symbol) {
    if (state().destination == Destination::Skip) {
        return;
    }
    switch (symbol) {
        case '*':
            ignorableNext_ = true;
            break;
        case '\\':
        case '{':
        case '}':
            // Escaped characters take the same path as plain bytes, so they keep their place among
            // them and can also be part of a font name.
            onText(QByteArrayView(&symbol, 1));
            break;
        case '~':
            appendText(QStringLiteral("\u00A0"));
            break;
        case '_':
            appendText(QStringLiteral("\u2011"));
            break;
        case '\r':
        case '\n':
            // A backslash before a line end means \par, and going through onControlWord gives it
            // the same flush and destination checks.
            onControlWord("par", false, 0);
            break;
        default:
            break;  // \- optional hyphen, \: index subentry, \| formula
    }
}

void Parser::onText(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    switch (state().destination) {
        case Destination::Body:
            appendBytes(bytes);
            break;
        case Destination::FontTable:
            fonts_.addText(bytes, decoders_, documentCodePage_);
            break;
        case Destination::ColorTable:
            colors_.addText(bytes);
            break;
        case Destination::Picture:
            picture_.addHexText(bytes);
            break;
        case Destination::Skip:
            break;
    }
}

void Parser::onFontTableWord(QByteArrayView word, int parameter) {
    if (word == "f") {
        fonts_.begin(parameter, decoders_, documentCodePage_);
    } else if (word == "fcharset") {
        fonts_.setCharset(parameter);
    } else if (word == "cpg") {
        fonts_.setCodePage(parameter);
    }
}

void Parser::onColorTableWord(QByteArrayView word, int parameter) {
    if (word == "red") {
        colors_.setRed(parameter);
    } else if (word == "green") {
        colors_.setGreen(parameter);
    } else if (word == "blue") {
        colors_.setBlue(parameter);
    }
}

void Parser::onPictureWord(QByteArrayView word, int parameter) {
    if (word == "pngblip") {
        picture_.setKind(Picture::Kind::Png);
    } else if (word == "jpegblip") {
        picture_.setKind(Picture::Kind::Jpeg);
    } else if (word == "picwgoal") {
        picture_.setGoalWidth(parameter);
    } else if (word == "pichgoal") {
        picture_.setGoalHeight(parameter);
    } else if (word == "picscalex") {
        picture_.setScaleX(parameter);
    } else if (word == "picscaley") {
        picture_.setScaleY(parameter);
    } else if (word.endsWith("blip") || word == "wmetafile" || word == "dibitmap" ||
               word == "wbitmap" || word == "macpict" || word == "pmmetafile") {
        // The PNG and JPEG words also end in "blip", so they have to be tested before this branch.
        picture_.setKind(Picture::Kind::Other);
    }
}

void Parser::emitPicture() {
    if (state().destination != Destination::Body) {
        return;
    }
    // Each picture may use the smaller of its own limit and what the document has left: with 100
    // per document, 70 used and 50 per picture, decode gets 30.
    const qint64 budget = limits_.pixelsPorDocumento - imagePixels_;
    const QImage image = picture_.decode(qMin(limits_.pixelsPorImagem, budget));
    const QSizeF size = picture_.displaySize(image);
    // Reset only after displaySize has read the goal and scale values; it also lets go of the
    // picture's data before the image is placed.
    picture_ = Picture();
    if (image.isNull()) {
        return;
    }
    // Widened before multiplying, since 50000 by 50000 pixels would overflow an int. Pictures that
    // failed to decode do not count against the budget.
    imagePixels_ += qint64(image.width()) * image.height();
    builder_.addImage(image, size, state().paragraph.inTable, row_);
}

bool Parser::skipFallback() {
    if (skipRemaining_ <= 0) {
        return false;
    }
    --skipRemaining_;
    return true;
}

}  // namespace rtf
