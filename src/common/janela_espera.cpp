/*
 * Holds one unowned pointer to the waiting window, null until one is registered.
 */
#include "common/janela_espera.h"

namespace {
JanelaEspera* janelaAtual = nullptr;
}

JanelaEspera* janelaEspera() {
    return janelaAtual;
}

void registrarJanelaEspera(JanelaEspera* janela) {
    janelaAtual = janela;
}
