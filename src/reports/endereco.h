// Mode "ENDERECO": address labels from dados/endereco.ini, one label per
// numbered section DOC1, DOC2, ..., rendered to dados/endereco.pdf.
// Main thread, inside the waiting window's show handler.
#pragma once

#include "common/contexto_job.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// The job's part of the data module: the labels and the project that reads
// them. Lives while the job runs.
struct DadosEndereco {
    DadosEndereco();
    DadosEndereco(const DadosEndereco&) = delete;
    DadosEndereco& operator=(const DadosEndereco&) = delete;

    engine::Dataset cds_endereco;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project rvp_endereco;
};

// Reads the request into cds_endereco.
void carregarEndereco(DadosEndereco& dados);
// The job of the mode; ends the program.
void imprimirEndereco(const ContextoJob& contexto);
