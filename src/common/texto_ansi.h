// Text of request and result files: 8-bit text in the system's ANSI code
// page (Windows-1252 off Windows; the setting CODEPAGE names another one).
// Every reader and writer of those files goes through here. Thread-safe.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>

// Bytes of an ANSI file as text.
QString decodificarAnsi(QByteArrayView bytes);
// The character of every byte when the ANSI code page gives one character a
// byte and keeps ASCII as it is (the Windows code pages of the Latin,
// Greek and Cyrillic alphabets); nullptr for any other (the multi-byte Asian
// code pages, UTF-8), whose bytes must be decoded as a whole.
const std::array<char16_t, 256>* tabelaAnsiDeUmByte();
// Bytes of a request file as text: UTF-8 or UTF-16 (either byte order) when
// the bytes start with that encoding's byte-order mark, which is dropped;
// otherwise the ANSI code page.
QString decodificarTextoMarcado(QByteArrayView bytes);
// True when the bytes start with a UTF-8 or UTF-16 byte-order mark.
bool temMarcaDeCodificacao(QByteArrayView bytes);
// Text as ANSI bytes; every character the code page lacks becomes one "?"
// (never the converter's substitute byte 0x1A, which readers take for the
// end of the file).
QByteArray codificarAnsi(QStringView texto);
// The name of the code page in use, for messages and tests.
QString nomeCodigoPagina();
// Line end of every text file the program writes.
inline constexpr char kFimDeLinha[] = "\r\n";
