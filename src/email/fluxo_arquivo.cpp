/*
 * Gives GMime a stream type whose bytes come from a QFile. criarFluxoArquivo opens the file and
 * novoFluxo builds the object; the first object registers the type, and iniciarClasse fills the
 * table through which GMime then calls the functions here. The position in the GMimeStream base is
 * the one that counts, and ler moves the QFile to it before reading. Bounds are offsets in the
 * file itself, and an end of -1 means the file's current size.
 */
#include "email/fluxo_arquivo.h"

#include <QFile>

namespace {

// The parent must be the first member: GObject and the casts here rely on both structs starting at
// the same address.
struct FluxoArquivo {
    GMimeStream pai;
    QFile* arquivo;  // owned; deleted when the stream is finalised
};

struct FluxoArquivoClasse {
    GMimeStreamClass pai;
};

// Set by iniciarClasse and needed by finalizar to pass finalisation on to the parent class.
GObjectClass* classePai = nullptr;

QFile& arquivoDe(GMimeStream* fluxo) {
    return *reinterpret_cast<FluxoArquivo*>(fluxo)->arquivo;
}

// Reads within the stream's bounds (a substream has an end).
ssize_t ler(GMimeStream* fluxo, char* dados, size_t tamanho) {
    qint64 pedido = static_cast<qint64>(tamanho);
    if (fluxo->bound_end != -1) {
        if (fluxo->position >= fluxo->bound_end) {
            return 0;
        }
        // With bound_end 100 and position 90, a request for 4096 bytes is cut to 10.
        pedido = qMin<qint64>(pedido, fluxo->bound_end - fluxo->position);
    }
    QFile& arquivo = arquivoDe(fluxo);
    if (arquivo.pos() != fluxo->position && !arquivo.seek(fluxo->position)) {
        return -1;
    }
    // QFile's result goes back as it is: 0 at the end of the file, -1 on an error; the position
    // moves only by bytes really read.
    const qint64 lidos = arquivo.read(dados, pedido);
    if (lidos > 0) {
        fluxo->position += lidos;
    }
    return static_cast<ssize_t>(lidos);
}

ssize_t naoEscreve(GMimeStream*, const char*, size_t) {
    return -1;
}
int nadaAFazer(GMimeStream*) {
    return 0;
}

gboolean noFim(GMimeStream* fluxo) {
    if (fluxo->bound_end != -1 && fluxo->position >= fluxo->bound_end) {
        return TRUE;
    }
    return fluxo->position >= arquivoDe(fluxo).size();
}

int reiniciar(GMimeStream* fluxo) {
    fluxo->position = fluxo->bound_start;
    return arquivoDe(fluxo).seek(fluxo->bound_start) ? 0 : -1;
}

gint64 posicionar(GMimeStream* fluxo, gint64 deslocamento, GMimeSeekWhence origem) {
    const qint64 fim = fluxo->bound_end != -1 ? fluxo->bound_end : arquivoDe(fluxo).size();
    qint64 alvo = deslocamento;
    if (origem == GMIME_STREAM_SEEK_SET) {
        alvo = fluxo->bound_start + deslocamento;
    } else if (origem == GMIME_STREAM_SEEK_CUR) {
        alvo = fluxo->position + deslocamento;
    } else {
        alvo = fim + deslocamento;
    }
    // A target outside the bounds fails and leaves the position as it was; the end itself is
    // allowed. With bound_start 10, SEEK_SET 5 lands on file offset 15.
    if (alvo < fluxo->bound_start || alvo > fim || !arquivoDe(fluxo).seek(alvo)) {
        return -1;
    }
    fluxo->position = alvo;
    return alvo;
}

gint64 posicao(GMimeStream* fluxo) {
    return fluxo->position;
}

gint64 tamanhoFluxo(GMimeStream* fluxo) {
    const qint64 fim = fluxo->bound_end != -1 ? fluxo->bound_end : arquivoDe(fluxo).size();
    return fim - fluxo->bound_start;
}

GMimeStream* novoFluxo(QFile* arquivo, gint64 inicio, gint64 fim);

GMimeStream* subfluxo(GMimeStream* fluxo, gint64 inicio, gint64 fim) {
    // The substream opens the file again by name, so each stream owns its QFile and can be
    // finalised without closing the other's.
    auto* arquivo = new QFile(arquivoDe(fluxo).fileName());
    if (!arquivo->open(QIODevice::ReadOnly)) {
        delete arquivo;
        return nullptr;
    }
    return novoFluxo(arquivo, inicio, fim);
}

void finalizar(GObject* objeto) {
    delete reinterpret_cast<FluxoArquivo*>(objeto)->arquivo;
    classePai->finalize(objeto);
}

void iniciarClasse(gpointer classe, gpointer) {
    classePai = G_OBJECT_CLASS(g_type_class_peek_parent(classe));
    G_OBJECT_CLASS(classe)->finalize = finalizar;
    auto* fluxo = static_cast<GMimeStreamClass*>(classe);
    fluxo->read = ler;
    fluxo->write = naoEscreve;
    fluxo->flush = nadaAFazer;
    fluxo->close = nadaAFazer;
    fluxo->eos = noFim;
    fluxo->reset = reiniciar;
    fluxo->seek = posicionar;
    fluxo->tell = posicao;
    fluxo->length = tamanhoFluxo;
    fluxo->substream = subfluxo;
}

GType tipoFluxoArquivo() {
    // GLib accepts a type name once per process; the static local makes the registration happen a
    // single time.
    static const GType tipo = g_type_register_static_simple(
        g_mime_stream_get_type(), "RelatoriosFluxoArquivo", sizeof(FluxoArquivoClasse),
        iniciarClasse, sizeof(FluxoArquivo), nullptr, GTypeFlags(0));
    return tipo;
}

GMimeStream* novoFluxo(QFile* arquivo, gint64 inicio, gint64 fim) {
    auto* fluxo = static_cast<FluxoArquivo*>(g_object_new(tipoFluxoArquivo(), nullptr));
    fluxo->arquivo = arquivo;
    // Sets the bounds and puts the position at inicio.
    g_mime_stream_construct(&fluxo->pai, inicio, fim);
    return &fluxo->pai;
}

}  // namespace

GMimeStream* criarFluxoArquivo(const QString& caminho, QString* erro) {
    auto* arquivo = new QFile(caminho);
    if (!arquivo->open(QIODevice::ReadOnly)) {
        *erro = arquivo->errorString();
        delete arquivo;
        return nullptr;
    }
    return novoFluxo(arquivo, 0, -1);
}
