// Mode "CCE": the correction letter of an electronic invoice from
// nfe/cce.ini, every value a parameter of the template (the letter has no
// record list), rendered to nfe/pdf/<access key>-CC-e.pdf; the request is
// kept as nfe/cce.bak when no backup exists yet. Main thread, inside the
// waiting window's show handler.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "common/contexto_job.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// The job's part of the data module, and the values read from the request.
// Lives while the job runs.
struct DadosCce {
    DadosCce();
    DadosCce(const DadosCce&) = delete;
    DadosCce& operator=(const DadosCce&) = delete;

    engine::Dataset cds_logo;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project rvp_cce;
    // The thirty parameters {name, value} in the order they are set, with
    // the changes of the letter applied (upper-cased names, line breaks).
    std::vector<std::pair<QString, QString>> parametros;
    QString chaveNfe;     // [NFE] chave_nfe, names the PDF
    QString logoEmpresa;  // [LOGO] logo_empresa
};

// Reads every key of nfe/cce.ini into dados (parametros, chaveNfe,
// logoEmpresa). Throws ErroEntradaSaida when the request cannot be read.
void carregarCce(DadosCce& dados);
// The job of the mode; ends the program.
void imprimirCce(const ContextoJob& contexto);
