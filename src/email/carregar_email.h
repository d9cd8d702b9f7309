// The reader of the e-mail request file dados\email.ini into vgEmail.
// Main thread.
#pragma once

#include <QString>

// Path of the request file, relative to the current folder.
QString caminhoEmailIni();

// Reads dados\email.ini into vgEmail: the attachment list from NOME_ARQ and
// ARQ1, ARQ2, ... joined by "|", the EMAIL keys, the body through
// quebraLinhas. Raises nothing: a failure is written to RET.TXT as
// "Erro: " + text and the fields read so far stay. When apagarIni is true
// the file is deleted afterwards in every case. The caller checks first
// that the file exists.
void carregarEmail(bool apagarIni);
