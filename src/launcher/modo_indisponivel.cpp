/*
 * Tells the user the mode is unavailable, records the failure and ends the program.
 */
#include "launcher/modo_indisponivel.h"

#include "common/encerramento.h"
#include "launcher/tabela_modos.h"
#include "platform/message_box.h"

void modoIndisponivel(const ContextoJob& contexto) {
    platform::showMessage(QStringLiteral("O modo %1 não está disponível nesta versão do programa.")
                              .arg(normalizarModo(contexto.argumento(1))),
                          platform::MessageIcon::Error);
    registrarFalha();
    encerrarPrograma();
}

QWidget* janelaIndisponivel(const ContextoJob& contexto) {
    modoIndisponivel(contexto);
    // criarJanelasIniciais takes nullptr as a stop: it deletes any window already made and creates
    // no more.
    return nullptr;
}
