// Names of the FTP job: the client folder on the server, the remote names of
// both variants and the local checksum file. Stateless; any thread.
#pragma once

#include <QString>

// "/www/ftpclientes/" + cnpj, untrimmed.
QString pastaCliente(const QString& cnpj);
// The file name of the local path (its folder part removed).
QString nomeArquivoRemoto(const QString& arquivo);
// The plain upload's checksum file: the path less its last four characters,
// ".md5" appended, the folder part (up to "\", ":" or "/") removed; the same
// name gravarMd5 writes in the current folder.
QString nomeArquivoMd5Ftp(const QString& arquivo);
// pasta + "/" + nome.
QString caminhoRemoto(const QString& pasta, const QString& nome);
