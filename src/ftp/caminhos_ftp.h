// Names of the FTP job: the client folder on the server, the remote names of
// both variants and the local checksum file. Stateless; any thread.
#pragma once

#include <QString>

// "/www/ftpclientes/" + cnpj, untrimmed.
QString pastaCliente(const QString& cnpj);
// The file name of the local path (its folder part removed).
QString nomeArquivoRemoto(const QString& arquivo);
// pasta + "/" + nome.
QString caminhoRemoto(const QString& pasta, const QString& nome);
