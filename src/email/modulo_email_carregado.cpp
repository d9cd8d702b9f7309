// The program's side of the e-mail module: composing a message loads the
// module the first time (on the sender's worker thread).
#include "email/modulo_email.h"
#include "platform/module_loader.h"

namespace {

const ModuloEmail& moduloEmail() {
    static const ModuloEmail& modulo = []() -> const ModuloEmail& {
        const QString nome = QLatin1String(kNomeModuloEmail);
        const auto entrada =
            reinterpret_cast<EntradaModuloEmail>(platform::moduleEntry(nome, kEntradaModuloEmail));
        const ModuloEmail& carregado = *entrada();
        platform::checkModuleVersion(nome, carregado.versao, RELATORIOS_VERSAO);
        return carregado;
    }();
    return modulo;
}

}  // namespace

std::unique_ptr<MensagemEmail> comporMensagemEmail(const RequisicaoEmail& campos) {
    return moduloEmail().comporMensagem(campos);
}
