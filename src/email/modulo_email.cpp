// The entry point of the module relatorios_modulo_email (see modulo_email.h).
#include "email/modulo_email.h"

extern "C" Q_DECL_EXPORT const ModuloEmail* relatoriosModuloEmail() {
    static const ModuloEmail modulo{RELATORIOS_VERSAO, comporMensagemEmail};
    return &modulo;
}
