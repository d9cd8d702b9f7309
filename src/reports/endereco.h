// Mode "ENDERECO": address labels from dados/endereco.ini, one label per
// numbered section DOC1, DOC2, ..., rendered to dados/endereco.pdf.
// The request is read ahead (prepararEndereco); the labels are rendered on
// the main thread, inside the waiting window's show handler.
#pragma once

#include <memory>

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
// The job's data from the request (one blank label without one). Any
// thread: the mode's preparation.
std::shared_ptr<DadosEndereco> prepararEndereco();
// The job of the mode, on the prepared data; ends the program.
void imprimirEndereco(const ContextoJob& contexto);
