// The result files the caller reads: .\RET.TXT (one line, replaced on every
// write), .\RETSMS.TXT (one appended line per event) and the checksum file
// of an upload. Lines are written in the ANSI code page and end in CR LF.
// Any thread. Writers throw ErroEntradaSaida.
#pragma once

#include <QString>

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
