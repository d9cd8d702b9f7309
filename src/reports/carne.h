// Mode "CARNE": an instalment booklet from dados/carne.ini, one coupon per
// numbered section Carne1, Carne2, ..., rendered to the path the caller
// gives as argument 2. Main thread, inside the waiting window's show handler.
#pragma once

#include "common/contexto_job.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// The job's part of the data module: the coupons, the logo and the project
// that reads them (with the shop's parameters). Lives while the job runs.
struct DadosCarne {
    DadosCarne();
    DadosCarne(const DadosCarne&) = delete;
    DadosCarne& operator=(const DadosCarne&) = delete;

    engine::Dataset cds_carne;
    engine::Dataset cds_logo;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project rvp_carne;
    QString logoEmpresa;  // [LOGO] logo_empresa of the request
};

// Reads dados/carne.ini into the project's parameters (section EMPRESA,
// upper-cased), cds_logo and cds_carne. The request is left in place: the
// job deletes it once the booklet is written, so a failed run keeps it.
void carregarCarne(DadosCarne& dados);
// The job of the mode; ends the program.
void imprimirCarne(const ContextoJob& contexto);
