/*
 * Turns the request file into a PDF booklet. DadosCarne wires the datasets and the template
 * together, carregarCarne fills them from the request, and imprimirCarne runs the whole job:
 * check, load, render, delete the request, open the PDF. Errors are thrown as Erro inside the
 * function handed to executarJobRelatorio.
 */
#include "reports/carne.h"

#include <QString>

#include "base/erros.h"
#include "common/arquivo_ini.h"
#include "common/texto.h"
#include "platform/document_opener.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/logo_empresa.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("dados/carne.ini");
const QString kPrefixoErro = QStringLiteral("Probelmas ao imprimir o carnê. ");

// Keys of a CarneN section, each filling the field of the same name, in
// the order they are read.
constexpr const char* kCampos[] = {"cod_cli",    "nome_cli", "parcela", "n_parcela",
                                   "vencimento", "valor",    "juros",   "multa"};

// Keys of the section EMPRESA, each the parameter of the same name.
constexpr const char* kParametrosEmpresa[] = {"empresa", "endereco", "cidade", "cep"};

void lerEmpresa(const ArquivoIni& ini, engine::Project& rvp_carne) {
    const QString secao = QStringLiteral("EMPRESA");
    // Without the section no parameter is set at all, rather than each being set to an empty text.
    if (!ini.secaoExiste(secao)) {
        return;
    }
    for (const char* chave : kParametrosEmpresa) {
        rvp_carne.setParameter(QLatin1String(chave),
                               maiusculasImpressas(ini.ler(secao, QLatin1String(chave))));
    }
}

void lerParcelas(const ArquivoIni& ini, engine::Dataset& cds_carne) {
    for (const QString& secao : ini.secoesNumeradas(QStringLiteral("Carne"))) {
        // One record per section: Carne1 and Carne2 give two coupons, in the order secoesNumeradas
        // lists them.
        cds_carne.append();
        for (const char* campo : kCampos) {
            cds_carne.setField(QLatin1String(campo), ini.ler(secao, QLatin1String(campo)));
        }
        cds_carne.post();
    }
}

// Argument 2, used as it stands; a blank one names no file at all.
QString caminhoSaida(const ContextoJob& contexto) {
    QString caminho = contexto.argumento(2);
    // Only the test uses the trimmed text; the path returned keeps its spaces.
    if (aparado(caminho).isEmpty()) {
        throw Erro(
            QStringLiteral("O caminho do arquivo PDF do carnê (argumento 2) não foi informado."));
    }
    return caminho;
}

}  // namespace

DadosCarne::DadosCarne()
    : cds_carne(dtm_relato::cds_carne()), cds_logo(dtm_relato::cds_logo()), rvp_carne(conexoes) {
    // publicar finds the connection name by the dataset's own name, so cds_carne is published as
    // rds_carne.
    dtm_relato::publicar(conexoes, cds_carne);
    dtm_relato::publicar(conexoes, cds_logo);
    dtm_relato::definirModelo(rvp_carne, dtm_relato::rvp_carne);
}

void carregarCarne(DadosCarne& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    // Emptied first, so that loading again does not add the coupons a second time.
    dados.cds_carne.clear();
    lerEmpresa(ini, dados.rvp_carne);
    // Without the section, cds_logo and logoEmpresa stay as they were.
    if (ini.secaoExiste(QStringLiteral("LOGO"))) {
        dados.logoEmpresa = ini.ler(QStringLiteral("LOGO"), QStringLiteral("logo_empresa"));
        carregarLogoEmpresa(dados.cds_logo, dados.logoEmpresa, ComparacaoBmp::exata);
    }
    lerParcelas(ini, dados.cds_carne);
}

void imprimirCarne(const ContextoJob& contexto) {
    executarJobRelatorio(kPrefixoErro, [&contexto] {
        if (!pedidoExiste(kPedido)) {
            throw Erro(QStringLiteral("Arquivo carne.ini nao existe"));
        }
        // Checked before anything is loaded, so a missing argument costs no work and leaves the
        // request alone.
        const QString saida = caminhoSaida(contexto);
        DadosCarne dados;
        carregarCarne(dados);
        executarParaPdf(dados.rvp_carne, saida);
        // Reached only when executarParaPdf did not throw.
        apagarSemFalhar(kPedido);
        platform::openDocument(saida);
    });
}
