// The upload server's connection settings: FTP_HOST, FTP_FALLBACK_ADDRESS,
// FTP_PORT, FTP_USER and FTP_PASSWORD (see common/configuracao.h for where
// a setting comes from). Value type; read once per job, main thread.
#pragma once

#include <QString>

struct ConfiguracaoFtp {
    QString host;             // FTP_HOST: the upload server's host name
    QString enderecoReserva;  // FTP_FALLBACK_ADDRESS: IPv4 address tried when host fails
    int porta = 21;           // FTP_PORT
    QString usuario;          // FTP_USER: account name
    QString senha;            // FTP_PASSWORD: account password; never logged
};

// Reads the settings. Throws Erro when FTP_PORT is not a port number.
ConfiguracaoFtp lerConfiguracaoFtp();
