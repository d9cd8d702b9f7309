#include "reports/promocao.h"

#include <QFile>
#include <QFileInfo>

#include "base/erros.h"
#include "common/arquivo_ini.h"
#include "common/encerramento.h"
#include "common/inteiro.h"
#include "common/texto.h"
#include "platform/document_opener.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/logo_empresa.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("dados/promocao.ini");
const QString kSaida = QStringLiteral("dados/promocao.pdf");

struct Tamanho {
    const char* letra;
    const char* comum;   // template of the plain posters
    const char* procon;  // template of the PROCON posters
};

// Compared in this order.
constexpr Tamanho kTamanhos[] = {
    {"P", dtm_relato::rvp_promocao_p, dtm_relato::rvp_promocao_procon_p},
    {"M", dtm_relato::rvp_promocao_m, dtm_relato::rvp_promocao_procon_m},
    {"G", dtm_relato::rvp_promocao_g, dtm_relato::rvp_promocao_procon_g},
};

constexpr int kLarguraQtdParc = 20;  // width of cds_promocao.qtd_parc

constexpr const char* kCamposComum[] = {"codigo", "descricao", "preco_ant", "preco_atu", "un",
                                        "prazo",  "desconto",  "qtd_parc",  "valor_parc"};
constexpr const char* kCamposProcon[] = {"descricao",   "desconto", "parcelas", "preco_atu",
                                         "preco_prazo", "juros",    "codigo"};

qint64 lerQuantidade(const ArquivoIni& ini) {
    const QString texto = ini.ler(QStringLiteral("QUANTIDADE"), QStringLiteral("quantidade"));
    qint64 quantidade = 0;
    if (!converterInteiro(texto, &quantidade)) {
        throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    }
    return quantidade;
}

void exigirQuantidadeRazoavel(qint64 quantidade) {
    if (quantidade > kMaximoCartazes) {
        throw Erro(QStringLiteral("Quantidade de cartazes acima de %1: %2")
                       .arg(kMaximoCartazes)
                       .arg(quantidade));
    }
}

QString secaoProduto(qint64 numero) {
    return QStringLiteral("PRODUTO%1").arg(numero);
}

// One plain poster: prices and discount formatted as the templates print them.
void lerProdutoComum(const ArquivoIni& ini, const QString& secao, engine::Dataset& cds) {
    const auto ler = [&](const char* chave) { return ini.ler(secao, QLatin1String(chave)); };
    cds.append();
    for (const char* campo :
         {"codigo", "descricao", "preco_atu", "un", "prazo", "qtd_parc", "valor_parc"}) {
        cds.setField(QLatin1String(campo), ler(campo));
    }
    const QString precoAnterior = ler("preco_ant");
    const QString desconto = ler("desconto");
    // With an instalment offer (qtd_parc as stored: cut to its width) the
    // former price stands without its label.
    const bool parcelado = !aparado(ler("qtd_parc").left(kLarguraQtdParc)).isEmpty();
    QString preco_ant;
    if (parcelado) {
        preco_ant = precoAnterior;
    } else if (!aparado(precoAnterior).isEmpty()) {
        preco_ant = QStringLiteral("De: R$ ") + precoAnterior;
    }
    cds.setField(QStringLiteral("preco_ant"), preco_ant);
    cds.setField(QStringLiteral("desconto"), aparado(desconto).isEmpty()
                                                 ? QString()
                                                 : QStringLiteral("Desc.: ") + desconto + u'%');
    cds.post();
}

// Without a request (or after a failed read) the posters show one row of
// empty fields.
void prepararLinhaVazia(engine::Dataset& cds, const char* const* campos, std::size_t quantos) {
    cds.clear();
    cds.append();
    for (std::size_t i = 0; i < quantos; ++i) {
        cds.setField(QLatin1String(campos[i]), QString());
    }
    cds.post();
}

// The plain job's logo: the file as it is, whatever the format, decoded by
// the engine when it draws it. A file that cannot be read is an error.
void carregarLogoSemConversao(DadosPromocao& dados) {
    if (dados.logoEmpresa.isEmpty() || !QFileInfo(dados.logoEmpresa).isFile()) {
        return;
    }
    QFile logo(dados.logoEmpresa);
    if (!logo.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(dados.logoEmpresa, logo.errorString()));
    }
    dados.cds_logo.clear();
    dados.cds_logo.append();
    dados.cds_logo.setFile(QStringLiteral("logo_empresa"), dados.logoEmpresa);
    dados.cds_logo.post();
}

const Tamanho* escolherTamanho(const QString& tipo) {
    const QString letra = maiusculasAscii(tipo);
    for (const Tamanho& tamanho : kTamanhos) {
        if (letra == QLatin1String(tamanho.letra)) {
            return &tamanho;
        }
    }
    return nullptr;
}

// Steps 2 to 5 of both jobs: the poster of the requested size, the request
// deleted, the PDF opened when there is one. A failed rendering propagates.
void gerarCartazes(DadosPromocao& dados, bool procon) {
    apagarSemFalhar(kSaida);
    if (const Tamanho* tamanho = escolherTamanho(dados.tipo)) {
        dtm_relato::definirModelo(dados.projeto, procon ? tamanho->procon : tamanho->comum);
        if (!procon) {
            dados.projeto.setParameter(QStringLiteral("logo_empresa"), dados.logoEmpresa);
        }
        executarParaPdf(dados.projeto, kSaida, dtm_relato::kStatusPromocao);
    }
    apagarSemFalhar(kPedido);
    if (QFileInfo(kSaida).isFile()) {  // nothing rendered: nothing to open
        platform::openDocument(kSaida);
    }
    encerrarPrograma();
}

}  // namespace

DadosPromocao::DadosPromocao()
    : cds_promocao(dtm_relato::cds_promocao()),
      cds_promocao_procon(dtm_relato::cds_promocao_procon()),
      cds_logo(dtm_relato::cds_logo()),
      projeto(conexoes) {
    dtm_relato::publicar(conexoes, cds_promocao);
    dtm_relato::publicar(conexoes, cds_promocao_procon);
    dtm_relato::publicar(conexoes, cds_logo);
}

void carregarPromocao(DadosPromocao& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    dados.cds_promocao.clear();
    const qint64 quantidade = lerQuantidade(ini);
    dados.logoEmpresa = ini.ler(QStringLiteral("LOGO"), QStringLiteral("logo_empresa"));
    dados.tipo = ini.ler(QStringLiteral("PARAMETROS"), QStringLiteral("tipo"));
    exigirQuantidadeRazoavel(quantidade);
    for (qint64 i = 1; i <= quantidade; ++i) {
        lerProdutoComum(ini, secaoProduto(i), dados.cds_promocao);
    }
}

void carregarPromocaoProcon(DadosPromocao& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    const qint64 quantidade = lerQuantidade(ini);
    const QString logo = QStringLiteral("LOGO");
    if (ini.secaoExiste(logo)) {
        dados.logoEmpresa = ini.ler(logo, QStringLiteral("logo_empresa"));
        carregarLogoEmpresa(dados.cds_logo, dados.logoEmpresa, ComparacaoBmp::maiusculas);
    }
    dados.tipo = ini.ler(QStringLiteral("PARAMETROS"), QStringLiteral("tipo"));
    exigirQuantidadeRazoavel(quantidade);
    engine::Dataset& cds = dados.cds_promocao_procon;
    cds.clear();
    for (qint64 i = 1; i <= quantidade; ++i) {
        const QString secao = secaoProduto(i);
        cds.append();
        for (const char* campo : kCamposProcon) {
            cds.setField(QLatin1String(campo), ini.ler(secao, QLatin1String(campo)));
        }
        cds.post();
    }
}

namespace {

// Runs the reader (and the plain job's logo step); without a request, or
// when any of it fails, the posters show one row of empty fields. The size
// letter stays as far as the reader got.
template <typename Leitura>
void lerPedidoOuLinhaVazia(Leitura ler, engine::Dataset& cds, const char* const* campos,
                           std::size_t quantos) {
    if (!pedidoExiste(kPedido)) {
        prepararLinhaVazia(cds, campos, quantos);
        return;
    }
    try {
        ler();
    } catch (const Erro&) {  // no message: the posters come out blank
        prepararLinhaVazia(cds, campos, quantos);
    }
}

}  // namespace

void imprimirPromocao(const ContextoJob& /*contexto*/) {
    DadosPromocao dados;
    lerPedidoOuLinhaVazia(
        [&dados] {
            carregarPromocao(dados);
            carregarLogoSemConversao(dados);
        },
        dados.cds_promocao, kCamposComum, std::size(kCamposComum));
    gerarCartazes(dados, /*procon=*/false);
}

void imprimirPromocaoProcon(const ContextoJob& /*contexto*/) {
    DadosPromocao dados;
    lerPedidoOuLinhaVazia([&dados] { carregarPromocaoProcon(dados); }, dados.cds_promocao_procon,
                          kCamposProcon, std::size(kCamposProcon));
    gerarCartazes(dados, /*procon=*/true);
}

void despacharPromocao(const ContextoJob& contexto) {
    if (maiusculasAscii(contexto.argumento(2)) == QLatin1String("PROCON")) {
        imprimirPromocaoProcon(contexto);
    } else {
        imprimirPromocao(contexto);
    }
}
