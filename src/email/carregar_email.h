// The reader of the e-mail request file dados\email.ini into a request
// value. Main thread.
#pragma once

#include <QString>

#include "email/requisicao_email.h"

// Path of the request file, relative to the current folder.
QString caminhoEmailIni();

// Reads dados\email.ini into the request it returns: the attachment list
// from NOME_ARQ and ARQ1, ARQ2, ... joined by "|", the EMAIL keys, the body
// through quebraLinhas. Raises nothing: a failure is written to RET.TXT as
// "Erro: " + text and the request holds the fields read so far. When
// apagarIni is true the file is deleted afterwards in every case. The caller
// checks first that the file exists.
RequisicaoEmail carregarEmail(bool apagarIni);
