// The body-file reader of the e-mail sender: a whole file as text in the
// ANSI code page, or in UTF-8/UTF-16 when it starts with a byte-order mark.
// Any thread.
#pragma once

#include <QString>

// Reads every byte of the file (others may not write it meanwhile) and
// returns it decoded (byte-order mark, else ANSI); an empty file gives "".
// Throws ErroEntradaSaida when the file cannot be opened or read.
QString lerArquivoTexto(const QString& caminho);
