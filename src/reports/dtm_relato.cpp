#include "reports/dtm_relato.h"

#include <vector>

#include "reports/engine/template_loader.h"

namespace {

using engine::FieldDef;
using engine::FieldType;

FieldDef texto(const char* nome, int largura) {
    return FieldDef{QString::fromLatin1(nome), FieldType::Text, largura};
}

FieldDef bytes(const char* nome) {
    return FieldDef{QString::fromLatin1(nome), FieldType::Bytes, 0};
}

engine::Dataset dataset(const char* nome, std::vector<FieldDef> campos) {
    return engine::Dataset(QString::fromLatin1(nome), std::move(campos));
}

// The two promotion report systems show their status in Portuguese.
engine::ProjectOptions sistemaPromocao() {
    engine::ProjectOptions opcoes;
    opcoes.statusText = QStringLiteral("Gerando página %p");
    return opcoes;
}

void definirModelo(engine::Project& projeto, const char* arquivoRav) {
    projeto.setTemplateFile(engine::templatePath(QString::fromLatin1(arquivoRav)));
}

}  // namespace

Tdtm_relato::Tdtm_relato()
    : cds_cod_barra(dataset("cds_cod_barra", {texto("codigo", 20), texto("descricao", 35)})),
      cds_cod_red(dataset("cds_cod_red",
                          {texto("codigo", 20), texto("descricao", 35), texto("preco", 15)})),
      cds_promiss(
          dataset("cds_promiss",
                  {texto("numero", 20), texto("vencimento", 10), texto("valor", 40),
                   texto("dia", 25), texto("mes", 15), texto("ano", 25), texto("recebedor", 100),
                   texto("doc_recebedor", 20), texto("valor_extenso", 200), texto("emitente", 100),
                   texto("doc_emitente", 20), texto("end_emitente", 200), texto("emissao", 10),
                   // optional lines of the note: where it is paid, where it was issued
                   texto("pagavel_em", 100), texto("local_emissao", 100)})),
      cds_orcamento(dataset(
          "cds_orcamento",
          {texto("codigo", 10), texto("quantidade", 10), texto("descricao", 1000),
           texto("marca", 11), texto("referencia", 10), texto("p_unit", 15), texto("subtotal", 15),
           texto("liq_unit", 15), texto("desc_unit", 15), texto("unidade", 3), bytes("img_prod")})),
      cds_promocao(dataset(
          "cds_promocao", {texto("codigo", 10), texto("descricao", 53), texto("preco_ant", 50),
                           texto("preco_atu", 20), texto("un", 2), texto("prazo", 20),
                           texto("desconto", 20), texto("qtd_parc", 20), texto("valor_parc", 20)})),
      cds_promocao_procon(dataset(
          "cds_promocao_procon", {texto("descricao", 53), texto("desconto", 50),
                                  texto("preco_atu", 50), texto("preco_prazo", 50),
                                  texto("parcelas", 50), texto("juros", 50), texto("codigo", 30)})),
      cds_carne(
          dataset("cds_carne", {texto("cod_cli", 20), texto("nome_cli", 50), texto("parcela", 20),
                                texto("vencimento", 20), texto("valor", 40), texto("juros", 20),
                                texto("n_parcela", 20), texto("multa", 20)})),
      cds_endereco(dataset("cds_endereco", {texto("nome", 100), texto("endereco", 300),
                                            texto("cidade", 50), texto("cep", 15)})),
      cds_logo(dataset("cds_logo", {bytes("logo_empresa")})),
      cds_sms(dataset("cds_sms", {texto("telefone", 15), texto("mensagem", 300)})),
      rvp_cod_barra(conexoes_),
      rvp_cod_red(conexoes_),
      rvp_cce(conexoes_),
      rvp_promissoria(conexoes_),
      rvp_orcamento(conexoes_),
      rvp_promocao_p(conexoes_, sistemaPromocao()),
      rvp_promocao_m(conexoes_, sistemaPromocao()),
      rvp_promocao_g(conexoes_, sistemaPromocao()),
      rvp_promocao_procon_p(conexoes_, sistemaPromocao()),
      rvp_promocao_procon_m(conexoes_, sistemaPromocao()),
      rvp_promocao_procon_g(conexoes_, sistemaPromocao()),
      rvp_carne(conexoes_),
      rvp_endereco(conexoes_) {
    conexoes_.publish(QStringLiteral("rvps_cod_barra"), cds_cod_barra);
    conexoes_.publish(QStringLiteral("rvps_cod_red"), cds_cod_red);
    conexoes_.publish(QStringLiteral("rvds_promissoria"), cds_promiss);
    conexoes_.publish(QStringLiteral("ds_orcamento"), cds_orcamento);
    conexoes_.publish(QStringLiteral("rds_promocao"), cds_promocao);
    conexoes_.publish(QStringLiteral("rds_promocao_procon"), cds_promocao_procon);
    conexoes_.publish(QStringLiteral("rds_carne"), cds_carne);
    conexoes_.publish(QStringLiteral("rds_endereco"), cds_endereco);
    conexoes_.publish(QStringLiteral("rds_logo"), cds_logo);

    definirModelo(rvp_cod_barra, ".\\dados\\cod_barr.rav");
    definirModelo(rvp_cod_red, ".\\dados\\cod_red.rav");
    definirModelo(rvp_cce, ".\\dados\\cce.rav");
    definirModelo(rvp_promissoria, ".\\dados\\promissoria.rav");
    definirModelo(rvp_orcamento, ".\\dados\\orcamento.rav");
    definirModelo(rvp_promocao_p, ".\\dados\\promocao_p.rav");
    definirModelo(rvp_promocao_m, ".\\dados\\promocao_m.rav");
    definirModelo(rvp_promocao_g, ".\\dados\\promocao_g.rav");
    definirModelo(rvp_promocao_procon_p, ".\\dados\\promocao_procon_p.rav");
    definirModelo(rvp_promocao_procon_m, ".\\dados\\promocao_procon_m.rav");
    definirModelo(rvp_promocao_procon_g, ".\\dados\\promocao_procon_g.rav");
    definirModelo(rvp_carne, ".\\dados\\carne.rav");
    definirModelo(rvp_endereco, ".\\dados\\endereco.rav");
}

Tdtm_relato& dtm_relato() {
    static Tdtm_relato modulo;
    return modulo;
}
