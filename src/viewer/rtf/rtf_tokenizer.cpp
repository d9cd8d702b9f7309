/*
 * Walks the input once, front to back, and gives one token per call. The first byte decides the
 * path: a brace is a token by itself, a backslash leads to the control readers, and anything else
 * starts a text run. Text, word and binary data are views into the input, not copies, so they last
 * only as long as its bytes do.
 */
#include "viewer/rtf/rtf_tokenizer.h"

namespace rtf {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

Token Tokenizer::next() {
    while (position_ < input_.size()) {
        const char c = input_[position_];
        if (c == '\r' || c == '\n') {
            ++position_;
            continue;
        }
        if (c == '{' || c == '}') {
            ++position_;
            Token token;
            token.kind = c == '{' ? TokenKind::GroupStart : TokenKind::GroupEnd;
            return token;
        }
        if (c == '\\') {
            return readControl();
        }
        return readText();
    }
    return Token{};
}

Token Tokenizer::readText() {
    const qsizetype start = position_;
    while (position_ < input_.size()) {
        const char c = input_[position_];
        // The stopping byte is not consumed; next() deals with it. A line end therefore splits a
        // run into two Text tokens.
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n') {
            break;
        }
        ++position_;
    }
    Token token;
    token.kind = TokenKind::Text;
    token.data = input_.sliced(start, position_ - start);
    return token;
}

Token Tokenizer::readControl() {
    ++position_;  // the backslash
    if (position_ >= input_.size()) {
        return Token{};  // a lone backslash at the very end
    }
    const char c = input_[position_];
    if (isLetter(c)) {
        return readControlWord();
    }
    // A backslash before a line end comes out as a ControlSymbol holding that character, since
    // next() drops only bare line ends.
    ++position_;
    Token token;
    // Both digits must be present: \'e9 gives 14 * 16 + 9 = 233. Otherwise the quote is returned
    // as a symbol and what follows is read as ordinary input.
    if (c == '\'' && position_ + 1 < input_.size() && hexDigitValue(input_[position_]) >= 0 &&
        hexDigitValue(input_[position_ + 1]) >= 0) {
        token.kind = TokenKind::HexByte;
        token.byte = static_cast<unsigned char>(hexDigitValue(input_[position_]) * 16 +
                                                hexDigitValue(input_[position_ + 1]));
        position_ += 2;
        return token;
    }
    token.kind = TokenKind::ControlSymbol;
    token.symbol = c;
    return token;
}

Token Tokenizer::readControlWord() {
    const qsizetype start = position_;
    while (position_ < input_.size() && isLetter(input_[position_])) {
        ++position_;
    }
    Token token;
    token.kind = TokenKind::ControlWord;
    token.word = input_.sliced(start, position_ - start);
    token.parameter = readParameter(&token.hasParameter);
    // Just one space is swallowed; a second one is text of the document.
    if (position_ < input_.size() && input_[position_] == ' ') {
        ++position_;  // the delimiter belongs to the word
    }
    if (token.word == "bin") {
        // Raw bytes follow; they may hold braces and backslashes.
        const qsizetype length =
            token.parameter > 0 ? qMin<qsizetype>(token.parameter, input_.size() - position_) : 0;
        token.kind = TokenKind::Binary;
        token.data = input_.sliced(position_, length);
        position_ += length;
    }
    return token;
}

int Tokenizer::readParameter(bool* present) {
    *present = false;
    bool negative = false;
    // The minus counts only with a digit behind it; otherwise it stays in the input as text.
    if (position_ + 1 < input_.size() && input_[position_] == '-' &&
        isDigit(input_[position_ + 1])) {
        negative = true;
        ++position_;
    }
    qint64 value = 0;
    while (position_ < input_.size() && isDigit(input_[position_])) {
        *present = true;
        // Growth stops once the limit is passed, so the value stays below about ten times the
        // limit and fits 64 bits, while the remaining digits are still consumed. For 99999999999
        // the result is 1000000000.
        if (value <= kParameterLimit) {
            value = value * 10 + (input_[position_] - '0');
        }
        ++position_;
    }
    value = qMin<qint64>(value, kParameterLimit);
    return static_cast<int>(negative ? -value : value);
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace rtf
