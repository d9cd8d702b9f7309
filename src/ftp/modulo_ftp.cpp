// The entry point of the module relatorios_modulo_ftp (see modulo_ftp.h).
#include "ftp/modulo_ftp.h"

extern "C" Q_DECL_EXPORT const ModuloFtp* relatoriosModuloFtp() {
    static const ModuloFtp modulo{RELATORIOS_VERSAO, platform::createFtpClient, calcularMd5};
    return &modulo;
}
