// The upload server's connection settings: FTP_HOST, FTP_FALLBACK_ADDRESS,
// FTP_PORT, FTP_USER, FTP_PASSWORD, FTP_CONNECT_TIMEOUT and FTP_STALL_TIMEOUT (see
// common/configuracao.h for where a setting comes from). Value type; read once per job, main
// thread.
#pragma once

#include <QString>

struct ConfiguracaoFtp {
    QString host;             // FTP_HOST: the upload server's host name
    QString enderecoReserva;  // FTP_FALLBACK_ADDRESS: IPv4 address tried when host fails
    int porta = 21;           // FTP_PORT
    QString usuario;          // FTP_USER: account name
    QString senha;            // FTP_PASSWORD: account password; never logged
    int limiteConexao = 30;   // FTP_CONNECT_TIMEOUT: seconds to connect and log in
    int limiteParada = 60;    // FTP_STALL_TIMEOUT: seconds without progress
};

// Reads the settings. Throws Erro when FTP_PORT is not a port number or a
// time-out is not a whole number of seconds from 1 to 3600.
ConfiguracaoFtp lerConfiguracaoFtp();
