/*
 * Gives GMime a stream type whose writes go to a DestinoBytes callback. criarFluxoDestino builds
 * the object around the caller's function, and GMime reaches escrever through the table filled by
 * iniciarClasse. Bytes are passed on and not kept, so reading, seeking, resetting and substreams
 * all report failure; the position just counts the bytes accepted.
 */
#include "email/fluxo_destino.h"

namespace {

struct FluxoDestino {
    GMimeStream pai;
    // Borrowed from the caller, which is why this class needs no finalize of its own.
    const DestinoBytes* destino;
};

struct FluxoDestinoClasse {
    GMimeStreamClass pai;
};

ssize_t escrever(GMimeStream* fluxo, const char* dados, size_t tamanho) {
    auto* proprio = reinterpret_cast<FluxoDestino*>(fluxo);
    // A chunk is accepted whole or refused whole; a refusal becomes GMime's -1 and leaves the
    // position unchanged.
    if (!(*proprio->destino)(dados, qsizetype(tamanho))) {
        return -1;
    }
    fluxo->position += gint64(tamanho);
    return ssize_t(tamanho);
}

ssize_t naoLe(GMimeStream*, char*, size_t) {
    return -1;
}
int nadaAFazer(GMimeStream*) {
    return 0;
}
gboolean nuncaNoFim(GMimeStream*) {
    return FALSE;
}
int naoReinicia(GMimeStream*) {
    return -1;
}
gint64 naoPosiciona(GMimeStream*, gint64, GMimeSeekWhence) {
    return -1;
}
gint64 posicao(GMimeStream* fluxo) {
    return fluxo->position;
}
gint64 semTamanho(GMimeStream*) {
    return -1;
}
GMimeStream* semSubfluxo(GMimeStream*, gint64, gint64) {
    return nullptr;
}

void iniciarClasse(gpointer classe, gpointer) {
    auto* fluxo = static_cast<GMimeStreamClass*>(classe);
    fluxo->read = naoLe;
    fluxo->write = escrever;
    fluxo->flush = nadaAFazer;
    fluxo->close = nadaAFazer;
    fluxo->eos = nuncaNoFim;
    fluxo->reset = naoReinicia;
    fluxo->seek = naoPosiciona;
    fluxo->tell = posicao;
    fluxo->length = semTamanho;
    fluxo->substream = semSubfluxo;
}

GType tipoFluxoDestino() {
    static const GType tipo = g_type_register_static_simple(
        g_mime_stream_get_type(), "RelatoriosFluxoDestino", sizeof(FluxoDestinoClasse),
        iniciarClasse, sizeof(FluxoDestino), nullptr, GTypeFlags(0));
    return tipo;
}

}  // namespace

GMimeStream* criarFluxoDestino(const DestinoBytes* destino) {
    auto* fluxo = static_cast<FluxoDestino*>(g_object_new(tipoFluxoDestino(), nullptr));
    fluxo->destino = destino;
    g_mime_stream_construct(&fluxo->pai, 0, -1);
    return &fluxo->pai;
}
