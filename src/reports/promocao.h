// Mode "PROMOCAO": shelf posters from dados/promocao.ini in one of three
// sizes (P, M, G), rendered to dados/promocao.pdf. Two variants share the
// request's sections, the size letter and the output: the plain posters
// (former and promotional price, discount, instalment offer) and, with
// argument 2 "PROCON", the consumer-protection posters (cash price,
// instalment price, instalments and interest). Main thread, inside the
// waiting window's show handler.
#pragma once

#include <QString>

#include "common/contexto_job.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// The jobs' part of the data module: both item tables, the logo and the
// project of the chosen size. Lives while the job runs.
struct DadosPromocao {
    DadosPromocao();
    DadosPromocao(const DadosPromocao&) = delete;
    DadosPromocao& operator=(const DadosPromocao&) = delete;

    engine::Dataset cds_promocao;
    engine::Dataset cds_promocao_procon;
    engine::Dataset cds_logo;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project projeto;       // rvp_promocao_* or rvp_promocao_procon_*, by size
    QString logoEmpresa;           // [LOGO] logo_empresa of the request
    QString tipo;                  // [PARAMETROS] tipo; empty until the reader got to it
};

// Largest number of posters a request may ask for; more is an error of
// the request, like a quantidade that is not a number.
inline constexpr qint64 kMaximoCartazes = 100000;

// Plain reader: cds_promocao with the former price and discount formatted,
// the logo path and the size letter. Throws for a missing, non-numeric or
// excessive quantidade (before the size letter is read).
void carregarPromocao(DadosPromocao& dados);
// PROCON reader: cds_promocao_procon as read, cds_logo (converted to a
// bitmap), the logo path and the size letter. Same errors.
void carregarPromocaoProcon(DadosPromocao& dados);

// The jobs; each ends the program, except when the rendering fails: that
// error reaches the waiting window, which shows it and stays open.
void imprimirPromocao(const ContextoJob& contexto);
void imprimirPromocaoProcon(const ContextoJob& contexto);
// The job of the mode: the PROCON variant when argument 2, upper-cased and
// not trimmed, is "PROCON"; the plain one otherwise.
void despacharPromocao(const ContextoJob& contexto);
