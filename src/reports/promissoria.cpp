/*
 * Prints promissory notes to a PDF from an INI request, or a single blank note when the request
 * file is missing. The job builds a DadosPromissoria, fills its datasets, renders the project that
 * reads them through conexoes, then deletes the request and opens the PDF. The datasets must be
 * filled before the rendering, since the project draws its notes from them.
 */
#include "reports/promissoria.h"

#include <QString>

#include "common/arquivo_ini.h"
#include "platform/document_opener.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/logo_empresa.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("dados/promissoria.ini");
const QString kSaida = QStringLiteral("dados/promissoria.pdf");
const QString kPrefixoErro = QStringLiteral("Probelmas ao imprimir a promissória. ");

// Maps a request key to a dataset field; the two names differ for one pair, endereco_emitente,
// which is stored as end_emitente.
struct ChaveCampo {
    const char* chave;  // key of a DOCn section
    const char* campo;  // field of cds_promiss
};

// In the order the fields are set.
constexpr ChaveCampo kCampos[] = {
    {"numero", "numero"},
    {"vencimento", "vencimento"},
    {"emissao", "emissao"},
    {"valor", "valor"},
    {"dia", "dia"},
    {"mes", "mes"},
    {"ano", "ano"},
    {"recebedor", "recebedor"},
    {"doc_recebedor", "doc_recebedor"},
    {"valor_extenso", "valor_extenso"},
    {"emitente", "emitente"},
    {"doc_emitente", "doc_emitente"},
    {"endereco_emitente", "end_emitente"},
    // Optional: the note's "Pagável em" and place of issue lines stay blank
    // (to fill by hand) without them.
    {"pagavel_em", "pagavel_em"},
    {"local_emissao", "local_emissao"},
};

// Adds one record per section to whatever the dataset already holds, so the caller clears it
// first. A request with DOC1 and DOC2 posts two records.
void lerNotas(const ArquivoIni& ini, engine::Dataset& cds_promiss) {
    for (const QString& secao : ini.secoesNumeradas(QStringLiteral("DOC"))) {
        cds_promiss.append();
        for (const ChaveCampo& par : kCampos) {
            cds_promiss.setField(QLatin1String(par.campo),
                                 ini.ler(secao, QLatin1String(par.chave)));
        }
        cds_promiss.post();
    }
}

// Without a request the document shows one blank note.
void prepararNotaEmBranco(engine::Dataset& cds_promiss) {
    cds_promiss.clear();
    cds_promiss.append();
    for (const ChaveCampo& par : kCampos) {
        cds_promiss.setField(QLatin1String(par.campo), QString());
    }
    cds_promiss.post();
}

}  // namespace

DadosPromissoria::DadosPromissoria()
    : cds_promiss(dtm_relato::cds_promiss()),
      cds_logo(dtm_relato::cds_logo()),
      rvp_promissoria(conexoes) {
    dtm_relato::publicar(conexoes, cds_promiss);
    dtm_relato::publicar(conexoes, cds_logo);
    dtm_relato::definirModelo(rvp_promissoria, dtm_relato::rvp_promissoria);
}

void carregarPromissoria(DadosPromissoria& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    dados.cds_promiss.clear();
    lerNotas(ini, dados.cds_promiss);
    // Without this section cds_logo gets no record and logoEmpresa stays empty; the notes are
    // still printed.
    if (ini.secaoExiste(QStringLiteral("LOGO"))) {
        dados.logoEmpresa = ini.ler(QStringLiteral("LOGO"), QStringLiteral("logo_empresa"));
        carregarLogoEmpresa(dados.cds_logo, dados.logoEmpresa, ComparacaoBmp::maiusculas);
    }
}

void imprimirPromissoria(const ContextoJob& /*contexto*/) {
    executarJobRelatorio(kPrefixoErro, [] {
        DadosPromissoria dados;
        if (pedidoExiste(kPedido)) {
            carregarPromissoria(dados);
        } else {
            prepararNotaEmBranco(dados.cds_promiss);
        }
        gerarPdf(dados.rvp_promissoria, kSaida);
        // Reached only if gerarPdf returns: an exception there skips the deletion and leaves the
        // request on disk.
        apagarSemFalhar(kPedido);
        platform::openDocument(kSaida);
    });
}
