// Splits RTF bytes into tokens: group marks, control words with their
// parameter, control symbols, hex-escaped bytes, raw binary data and runs of
// plain text. Never reads past its input and clamps every parameter, so any
// bytes at all can be fed to it. Owned by the reader; one thread.
#pragma once

#include <QByteArrayView>

namespace rtf {

// Numeric parameters beyond this size are clamped to it (with their sign).
inline constexpr int kParameterLimit = 1'000'000'000;

enum class TokenKind {
    GroupStart,     // {
    GroupEnd,       // }
    ControlWord,    // \word or \wordN
    ControlSymbol,  // \ followed by one character that is not a letter
    HexByte,        // \'hh
    Binary,         // \binN followed by N raw bytes
    Text,           // a run of text bytes (line ends are dropped)
    End,            // no more input
};

struct Token {
    TokenKind kind = TokenKind::End;
    QByteArrayView word;        // ControlWord: the letters of its name
    bool hasParameter = false;  // ControlWord: a number followed the name
    int parameter = 0;          // ControlWord: that number, clamped to kParameterLimit
    char symbol = 0;            // ControlSymbol: the character after the backslash
    unsigned char byte = 0;     // HexByte: the byte
    QByteArrayView data;        // Text and Binary: the bytes
};

class Tokenizer {
  public:
    // The input must outlive the tokenizer.
    explicit Tokenizer(QByteArrayView input) : input_(input) {}

    Token next();

  private:
    Token readControl();
    Token readControlWord();
    Token readText();
    int readParameter(bool* present);

    QByteArrayView input_;
    qsizetype position_ = 0;
};

// The value of a hexadecimal digit (either letter case), -1 for any other
// character.
int hexDigitValue(char c);

}  // namespace rtf
