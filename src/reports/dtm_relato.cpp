/*
 * Defines the record layouts of the reports and ties each dataset to the connection name it is
 * published under. A job creates its datasets with the functions here, passes them to publicar,
 * and names its template through definirModelo. Each call returns a new dataset, so jobs share no
 * records through this code.
 */
#include "reports/dtm_relato.h"

#include <vector>

#include "engine/template_loader.h"

namespace dtm_relato {

namespace {

using engine::FieldDef;
using engine::FieldType;

// largura is the declared size of the field; amounts and dates are declared as text too.
FieldDef texto(const char* nome, int largura) {
    return FieldDef{QString::fromLatin1(nome), FieldType::Text, largura};
}

// Binary content has no declared width, hence the 0.
FieldDef bytes(const char* nome) {
    return FieldDef{QString::fromLatin1(nome), FieldType::Bytes, 0};
}

engine::Dataset dataset(const char* nome, std::vector<FieldDef> campos) {
    return engine::Dataset(QString::fromLatin1(nome), std::move(campos));
}

// Pairs a dataset's name with the connection name it is published under.
struct Conexao {
    const char* dataset;
    const char* conexao;
};

// A table, because the names follow no single rule: cds_carne becomes rds_carne, but cds_orcamento
// becomes ds_orcamento and cds_promiss becomes rvds_promissoria. A new dataset needs a row here,
// or publicar passes over it.
constexpr Conexao kConexoes[] = {
    {"cds_cod_barra", "rvps_cod_barra"},
    {"cds_cod_red", "rvps_cod_red"},
    {"cds_promiss", "rvds_promissoria"},
    {"cds_orcamento", "ds_orcamento"},
    {"cds_promocao", "rds_promocao"},
    {"cds_promocao_procon", "rds_promocao_procon"},
    {"cds_carne", "rds_carne"},
    {"cds_endereco", "rds_endereco"},
    {"cds_logo", "rds_logo"},
};

}  // namespace

engine::Dataset cds_cod_barra() {
    return dataset("cds_cod_barra", {texto("codigo", 20), texto("descricao", 35)});
}

engine::Dataset cds_cod_red() {
    return dataset("cds_cod_red",
                   {texto("codigo", 20), texto("descricao", 35), texto("preco", 15)});
}

engine::Dataset cds_promiss() {
    return dataset("cds_promiss",
                   {texto("numero", 20), texto("vencimento", 10), texto("valor", 40),
                    texto("dia", 25), texto("mes", 15), texto("ano", 25), texto("recebedor", 100),
                    texto("doc_recebedor", 20), texto("valor_extenso", 200), texto("emitente", 100),
                    texto("doc_emitente", 20), texto("end_emitente", 200), texto("emissao", 10),
                    // optional lines of the note: where it is paid, where it was issued
                    texto("pagavel_em", 100), texto("local_emissao", 100)});
}

// The one layout that mixes text with binary content: img_prod holds bytes, the other fields text.
engine::Dataset cds_orcamento() {
    return dataset(
        "cds_orcamento",
        {texto("codigo", 10), texto("quantidade", 10), texto("descricao", 1000), texto("marca", 11),
         texto("referencia", 10), texto("p_unit", 15), texto("subtotal", 15), texto("liq_unit", 15),
         texto("desc_unit", 15), texto("unidade", 3), bytes("img_prod")});
}

engine::Dataset cds_promocao() {
    return dataset("cds_promocao",
                   {texto("codigo", 10), texto("descricao", 53), texto("preco_ant", 50),
                    texto("preco_atu", 20), texto("un", 2), texto("prazo", 20),
                    texto("desconto", 20), texto("qtd_parc", 20), texto("valor_parc", 20)});
}

// Shares field names with cds_promocao but not their widths: desconto is 50 here and 20 there,
// codigo 30 against 10.
engine::Dataset cds_promocao_procon() {
    return dataset(
        "cds_promocao_procon",
        {texto("descricao", 53), texto("desconto", 50), texto("preco_atu", 50),
         texto("preco_prazo", 50), texto("parcelas", 50), texto("juros", 50), texto("codigo", 30)});
}

// Must declare each field that lerParcelas in carne.cpp fills. The order may differ, as n_parcela
// does, because fields are set by name.
engine::Dataset cds_carne() {
    return dataset("cds_carne", {texto("cod_cli", 20), texto("nome_cli", 50), texto("parcela", 20),
                                 texto("vencimento", 20), texto("valor", 40), texto("juros", 20),
                                 texto("n_parcela", 20), texto("multa", 20)});
}

engine::Dataset cds_endereco() {
    return dataset("cds_endereco", {texto("nome", 100), texto("endereco", 300), texto("cidade", 50),
                                    texto("cep", 15)});
}

// Used by both the booklet and the correction letter.
engine::Dataset cds_logo() {
    return dataset("cds_logo", {bytes("logo_empresa")});
}

void publicar(engine::Connections& conexoes, const engine::Dataset& dataset) {
    for (const Conexao& par : kConexoes) {
        // The match is exact, case included. A name not in the table publishes nothing and raises
        // no error. The loop does not stop at a match, so a dataset with two rows would be
        // published under both names.
        if (dataset.name() == QLatin1String(par.dataset)) {
            conexoes.publish(QString::fromLatin1(par.conexao), dataset);
        }
    }
}

// Callers pass the bare template name, such as dtm_relato::rvp_carne; templatePath turns it into
// the path.
void definirModelo(engine::Project& projeto, const char* arquivoRav) {
    projeto.setTemplateFile(engine::templatePath(QString::fromLatin1(arquivoRav)));
}

}  // namespace dtm_relato
