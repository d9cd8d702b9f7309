// The program's side of the e-mail module: composing a message loads the
// module the first time (on the sender's worker thread).
#include "email/modulo_email.h"
#include "platform/module_loader.h"

namespace {

// Loaded the first time; a failure is tried again at the next call.
const ModuloEmail& moduloEmail() {
    static const ModuloEmail& modulo = platform::moduleTable<ModuloEmail>(
        QLatin1String(kNomeModuloEmail), kEntradaModuloEmail, RELATORIOS_VERSAO);
    return modulo;
}

}  // namespace

std::unique_ptr<MensagemEmail> comporMensagemEmail(const RequisicaoEmail& campos) {
    return moduloEmail().comporMensagem(campos);
}
