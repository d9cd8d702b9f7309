// The body-file reader of the e-mail sender: a whole file as text in the
// ANSI code page. Any thread.
#pragma once

#include <QString>

// Reads every byte of the file (others may not write it meanwhile) and
// returns it decoded as ANSI text; an empty file gives "".
// Throws ErroEntradaSaida when the file cannot be opened or read.
QString lerArquivoTexto(const QString& caminho);
