// The result files the caller reads: .\RET.TXT (one line, replaced on every
// write), .\RETSMS.TXT (one appended line per event) and the checksum file
// of an upload. Lines are written in the ANSI code page ("?" for what it
// lacks), each one line (linhaDeResultado), and end in CR LF. Any thread.
// Writers throw ErroEntradaSaida.
#pragma once

#include <QString>
#include <QStringView>

// The text as one line of a result file: every line break (CR LF, CR, LF,
// VT, FF, U+0085, U+2028, U+2029; a run of them counts once) becomes a
// blank and those at either end go; every other control or format
// character (NUL, DEL, C1, U+200B, ...) becomes a blank. So a server's or
// a library's text of several lines stays on its line, and no byte that
// stops a reader (NUL) reaches the file.
QString linhaDeResultado(QStringView texto);

// The caller's result files, relative to the current folder.
inline const QString kArquivoRetorno = QStringLiteral("RET.TXT");
inline const QString kArquivoRetornoSms = QStringLiteral("RETSMS.TXT");

// Replaces .\RET.TXT with the single line texto and records the line for
// the program's exit status.
void gravarRetorno(const QString& texto);
// Appends the line texto to .\RETSMS.TXT.
void gravarRetornoSms(const QString& texto);
// Writes the checksum line conteudo into the .md5 file named after arquivo,
// or .\matriz.txt when arquivo is blank.
void gravarMd5(const QString& conteudo, const QString& arquivo);
// The checksum file name of a non-blank arquivo: its last four characters
// replaced by ".md5", without its folder ("C:\bkp\dados.rar" -> "dados.md5").
QString nomeArquivoMd5(const QString& arquivo);
