// The data module Tdtm_relato: the in-memory datasets that receive the
// request records of every report job, the data connections that publish
// them to the templates under fixed names, and one template project (with
// its report system) per document. One instance for the whole process
// (dtm_relato()), created at start in every mode; main thread.
#pragma once

#include "reports/engine/connections.h"
#include "reports/engine/dataset.h"
#include "reports/engine/project.h"

class Tdtm_relato {
  public:
    Tdtm_relato();
    Tdtm_relato(const Tdtm_relato&) = delete;
    Tdtm_relato& operator=(const Tdtm_relato&) = delete;

    engine::Dataset cds_cod_barra;        // rvps_cod_barra: product labels with bar code
    engine::Dataset cds_cod_red;          // rvps_cod_red: product labels with price
    engine::Dataset cds_promiss;          // rvds_promissoria: promissory notes
    engine::Dataset cds_orcamento;        // ds_orcamento: quote items
    engine::Dataset cds_promocao;         // rds_promocao: promotion posters
    engine::Dataset cds_promocao_procon;  // rds_promocao_procon: consumer-protection posters
    engine::Dataset cds_carne;            // rds_carne: instalment coupons
    engine::Dataset cds_endereco;         // rds_endereco: address labels
    engine::Dataset cds_logo;             // rds_logo: the company logo (at most one record)
    engine::Dataset cds_sms;              // no connection: SMS batch

  private:
    engine::Connections conexoes_;  // before the projects, which read through it

  public:
    // Every dataset above that has a connection, published under its name.
    const engine::Connections& conexoes() const { return conexoes_; }

    // Template projects; each names its template (the original ".rav" name
    // mapped by engine::templatePath) and carries its report system options.
    engine::Project rvp_cod_barra;
    engine::Project rvp_cod_red;
    engine::Project rvp_cce;
    engine::Project rvp_promissoria;
    engine::Project rvp_orcamento;
    engine::Project rvp_promocao_p;
    engine::Project rvp_promocao_m;
    engine::Project rvp_promocao_g;
    engine::Project rvp_promocao_procon_p;
    engine::Project rvp_promocao_procon_m;
    engine::Project rvp_promocao_procon_g;
    engine::Project rvp_carne;
    engine::Project rvp_endereco;
};

// The data module of this process, created on first use.
Tdtm_relato& dtm_relato();
