// The data module's definitions: the in-memory datasets that receive the
// request records of the report jobs (cds_...), each with its fields, the
// connection names under which the templates read them, and the template of
// each project (rvp_...). Each report job builds the datasets, connections
// and project it needs from these, for the time it runs. Main thread.
#pragma once

#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

namespace dtm_relato {

// The datasets, empty, with their fields and widths.
engine::Dataset cds_cod_barra();        // rvps_cod_barra: product labels with bar code
engine::Dataset cds_cod_red();          // rvps_cod_red: product labels with price
engine::Dataset cds_promiss();          // rvds_promissoria: promissory notes
engine::Dataset cds_orcamento();        // ds_orcamento: quote items
engine::Dataset cds_promocao();         // rds_promocao: promotion posters
engine::Dataset cds_promocao_procon();  // rds_promocao_procon: consumer-protection posters
engine::Dataset cds_carne();            // rds_carne: instalment coupons
engine::Dataset cds_endereco();         // rds_endereco: address labels
engine::Dataset cds_logo();             // rds_logo: the company logo (at most one record)

// Publishes dataset under its connection name; a dataset without one is
// not published.
void publicar(engine::Connections& conexoes, const engine::Dataset& dataset);

// The template of each project, by its original ".rav" name.
inline constexpr char rvp_cod_barra[] = ".\\dados\\cod_barr.rav";
inline constexpr char rvp_cod_red[] = ".\\dados\\cod_red.rav";
inline constexpr char rvp_cce[] = ".\\dados\\cce.rav";
inline constexpr char rvp_promissoria[] = ".\\dados\\promissoria.rav";
inline constexpr char rvp_orcamento[] = ".\\dados\\orcamento.rav";
inline constexpr char rvp_promocao_p[] = ".\\dados\\promocao_p.rav";
inline constexpr char rvp_promocao_m[] = ".\\dados\\promocao_m.rav";
inline constexpr char rvp_promocao_g[] = ".\\dados\\promocao_g.rav";
inline constexpr char rvp_promocao_procon_p[] = ".\\dados\\promocao_procon_p.rav";
inline constexpr char rvp_promocao_procon_m[] = ".\\dados\\promocao_procon_m.rav";
inline constexpr char rvp_promocao_procon_g[] = ".\\dados\\promocao_procon_g.rav";
inline constexpr char rvp_carne[] = ".\\dados\\carne.rav";
inline constexpr char rvp_endereco[] = ".\\dados\\endereco.rav";

// Points projeto at the template of a project above (mapped by
// engine::templatePath to the engine's own file).
void definirModelo(engine::Project& projeto, const char* arquivoRav);

// Status texts of the report systems: the promotion ones speak Portuguese.
inline constexpr char kStatusPadrao[] = "Generating page %p";
inline constexpr char kStatusPromocao[] = "Gerando página %p";

}  // namespace dtm_relato
