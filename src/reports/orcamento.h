// Mode "ORCAMENTO": a sales quote from dados/orcam.ini rendered with one of
// seven templates (chosen by arguments 2 and 3) to dav/<nome_arq>.pdf, then
// opened, e-mailed through TEmail or left for the caller. Main thread,
// inside the waiting window's show handler; the e-mail runs on the
// sender's own thread.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "common/contexto_job.h"
#include "email/requisicao_email.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// The job's part of the data module and the values read from the request.
// Lives while the job runs.
struct DadosOrcamento {
    DadosOrcamento();
    DadosOrcamento(const DadosOrcamento&) = delete;
    DadosOrcamento& operator=(const DadosOrcamento&) = delete;

    engine::Dataset cds_orcamento;
    engine::Dataset cds_logo;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project rvp_orcamento;
    // The template parameters {name, value} in the order they are set: the
    // issuer, the customer, the FINAL keys and the column captions (the
    // logo's parameter is set with the logo, see carregarLogoOrcamento).
    std::vector<std::pair<QString, QString>> parametros;
    QString tipoImp;      // [PARAMETROS] tipo_imp, trimmed: "I", "E" or anything else
    QString logoEmpresa;  // [LOGO] logo_empresa
    QString nomeArq;      // [NOME_ARQ] nome_arq as read ("" gives "orcamento")
    // The e-mail request of the quote: nome_arq and the EMAIL keys; copies,
    // blind copies and the SSL choice stay empty.
    RequisicaoEmail email;
};

// Most items a quote may have: a larger count is refused as an error.
inline constexpr qint64 kMaximoItensOrcamento = 100000;

// Reads dados/orcam.ini into dados. Throws Erro when itens is
// missing, not an integer or above kMaximoItensOrcamento, and
// ErroEntradaSaida when the request cannot be read. Item pictures that
// cannot be loaded stay empty without an error.
void carregarOrcamento(DadosOrcamento& dados);

// The template (".rav" name) chosen by arguments 2 and 3, trimmed.
const char* modeloOrcamento(const QString& argumento2, const QString& argumento3);

// The logo step of the quote: when dados.logoEmpresa names a file, one
// record in cds_logo and the parameter logo_empresa (the bitmap's path, or
// "" when the picture could not be loaded).
void carregarLogoOrcamento(DadosOrcamento& dados);

// The job of the mode; ends the program (on the e-mail path, the sender
// does once it has finished).
void gerarOrcamento(const ContextoJob& contexto);
