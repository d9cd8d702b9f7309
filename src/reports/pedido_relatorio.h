// Reading a report job's request file: the existence test of the job
// pattern and the INI rules with a read failure reported as an error
// (an INI that exists but cannot be read must not print blank documents).
#pragma once

#include <QString>

#include "common/arquivo_ini.h"

// True when caminho is an existing file (a folder of that name is not).
bool pedidoExiste(const QString& caminho);

// The request at caminho read with the INI rules. Throws ErroEntradaSaida
// when the file cannot be opened or read.
ArquivoIni lerPedidoIni(const QString& caminho);
