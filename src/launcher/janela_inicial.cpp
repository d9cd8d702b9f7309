#include "launcher/janela_inicial.h"

#include "common/texto.h"
#include "launcher/frm_relato.h"
#include "launcher/tabela_modos.h"

QList<JanelaInicial> janelasDoModo(const QString& modo, const QString& argumento3) {
    const Modo* linha = procurarModo(modo);
    const JanelaModo janela = linha != nullptr ? linha->janela : JanelaModo::Espera;
    QList<JanelaInicial> janelas;
    switch (janela) {
        case JanelaModo::Espera:
            break;
        case JanelaModo::Propria:
            janelas.append(JanelaInicial::DoModo);
            break;
        case JanelaModo::PropriaOuEspera:
            janelas.append(maiusculasAscii(argumento3) != QLatin1String("P")
                               ? JanelaInicial::DoModo
                               : JanelaInicial::Espera);
            break;
        case JanelaModo::PropriaMaisEspera:
            janelas.append(JanelaInicial::DoModo);
            break;
    }
    // Any text that is no piece of the list of modes with their own window
    // gets the waiting window; a piece that is none of its keywords ("FT",
    // "REL") gets no window at all.
    if (!pedacoDeModoComJanela(modo)) {
        janelas.append(JanelaInicial::Espera);
    }
    return janelas;
}

namespace {

QWidget* criarJanela(JanelaInicial janela, const ContextoJob& contexto) {
    if (janela == JanelaInicial::Espera) {
        return new Tfrm_relato(contexto);
    }
    const Modo* modo = procurarModo(normalizarModo(contexto.argumento(1)));
    return modo->criarJanela(contexto);
}

}  // namespace

QWidget* criarJanelasIniciais(const ContextoJob& contexto) {
    QWidget* principal = nullptr;
    const QString modo = normalizarModo(contexto.argumento(1));
    for (JanelaInicial tipo : janelasDoModo(modo, contexto.argumento(3))) {
        QWidget* janela = criarJanela(tipo, contexto);
        if (janela == nullptr) {
            // A window this build lacks has said so; nothing else is created.
            delete principal;
            return nullptr;
        }
        if (principal == nullptr) {
            principal = janela;
        } else {
            janela->setParent(principal, janela->windowFlags());  // owned, never shown
        }
    }
    return principal;
}
