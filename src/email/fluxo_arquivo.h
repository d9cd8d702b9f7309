// A read-only GMimeStream over a QFile, through which GMime reads an
// attachment while the message is written, chunk by chunk. Qt opens the file
// by its full Unicode name and in binary mode on every platform (a C-library
// descriptor on Windows would be text mode, folding CR LF and stopping at
// byte 0x1A, and would lose names outside the code page). Created and used
// on the sender's worker thread.
#pragma once

#include <gmime/gmime.h>

#include <QString>

// A new stream (one reference) over the file at caminho, or nullptr with
// *erro saying why when the file cannot be opened.
GMimeStream* criarFluxoArquivo(const QString& caminho, QString* erro);
