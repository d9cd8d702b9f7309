// Mode "PROMISSORIA": promissory notes from dados/promissoria.ini, one note
// per numbered section DOC1, DOC2, ..., rendered to dados/promissoria.pdf.
// Main thread, inside the waiting window's show handler.
#pragma once

#include "common/contexto_job.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// The job's part of the data module: the notes, the logo and the project
// that reads them. Lives while the job runs.
struct DadosPromissoria {
    DadosPromissoria();
    DadosPromissoria(const DadosPromissoria&) = delete;
    DadosPromissoria& operator=(const DadosPromissoria&) = delete;

    engine::Dataset cds_promiss;
    engine::Dataset cds_logo;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project rvp_promissoria;
    QString logoEmpresa;  // [LOGO] logo_empresa of the request
};

// Reads the request into cds_promiss and, when there is a logo, cds_logo.
void carregarPromissoria(DadosPromissoria& dados);
// The job of the mode; ends the program.
void imprimirPromissoria(const ContextoJob& contexto);
