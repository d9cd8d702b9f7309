/*
 * Turns a request file of addresses into a PDF of labels and opens it. The data is built first,
 * from the request or as one blank record, and handed on in a shared DadosEndereco whose project
 * reads the dataset filled here. Rendering comes later, and the request is deleted only after it.
 */
#include "reports/endereco.h"

#include <QString>

#include "common/arquivo_ini.h"
#include "platform/document_opener.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("dados/endereco.ini");
const QString kSaida = QStringLiteral("dados/endereco.pdf");
const QString kPrefixoErro = QStringLiteral("Probelmas ao imprimir enderecos. ");

// Street and city print as two lines of the one field endereco.
constexpr QChar kQuebraEndereco = u'\r';

// Without a request the document holds one blank label.
void prepararEtiquetaEmBranco(engine::Dataset& cds_endereco) {
    cds_endereco.clear();
    cds_endereco.append();
    for (const char* campo : {"nome", "endereco", "cidade", "cep"}) {
        cds_endereco.setField(QLatin1String(campo), QString());
    }
    cds_endereco.post();
}

}  // namespace

DadosEndereco::DadosEndereco() : cds_endereco(dtm_relato::cds_endereco()), rvp_endereco(conexoes) {
    // Published while still empty: the labels are appended to this same member afterwards.
    dtm_relato::publicar(conexoes, cds_endereco);
    dtm_relato::definirModelo(rvp_endereco, dtm_relato::rvp_endereco);
}

void carregarEndereco(DadosEndereco& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    engine::Dataset& cds_endereco = dados.cds_endereco;
    cds_endereco.clear();
    const QString nome = QStringLiteral("nome");
    const QString endereco = QStringLiteral("endereco");
    const QString cidade = QStringLiteral("cidade");
    // Section names are made one at a time: a list of them all would cost
    // as much as the labels themselves.
    const int quantas = ini.quantasSecoesNumeradas(QStringLiteral("DOC"));
    cds_endereco.reserve(quantas);
    // Sections count from 1. With no numbered section the loop adds nothing, so an existing
    // request may give zero labels, unlike a missing one.
    for (int numero = 1; numero <= quantas; ++numero) {
        const QString secao = QStringLiteral("DOC") + QString::number(numero);
        cds_endereco.append();
        cds_endereco.setField(nome, ini.ler(secao, nome));
        // "Rua A, 10" and "Centro" become "Rua A, 10\rCentro", which the text layout splits at the
        // CR. An empty city still leaves the CR, hence a blank second line.
        cds_endereco.setField(endereco,
                              ini.ler(secao, endereco) + kQuebraEndereco + ini.ler(secao, cidade));
        cds_endereco.post();
    }
}

std::shared_ptr<DadosEndereco> prepararEndereco() {
    auto dados = std::make_shared<DadosEndereco>();
    if (pedidoExiste(kPedido)) {
        carregarEndereco(*dados);
    } else {
        prepararEtiquetaEmBranco(dados->cds_endereco);
    }
    return dados;
}

void imprimirEndereco(const ContextoJob& contexto) {
    executarJobRelatorio(kPrefixoErro, [&contexto] {
        const std::shared_ptr<DadosEndereco> dados = dadosPreparados(contexto, prepararEndereco);
        gerarPdf(dados->rvp_endereco, kSaida);
        // Must follow gerarPdf: an exception there skips this line and keeps the request.
        apagarSemFalhar(kPedido);
        platform::openDocument(kSaida);
    });
}
