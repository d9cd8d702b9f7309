// Modes "COD_BARRA" and "COD_RED": product labels from the list
// dados/etiqueta.txt, one label per line (empty lines included), shown in
// the report preview, from which the user prints or saves; the list is
// deleted once the preview has been closed without error. Main thread,
// inside the waiting window's show handler.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "common/contexto_job.h"
#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/project.h"

// A label job's part of the data module: its dataset (cds_cod_barra or
// cds_cod_red) and the project that reads it. Lives while the job runs.
struct DadosEtiquetas {
    DadosEtiquetas(engine::Dataset dataset, const char* arquivoRav);
    DadosEtiquetas(const DadosEtiquetas&) = delete;
    DadosEtiquetas& operator=(const DadosEtiquetas&) = delete;

    engine::Dataset etiquetas;
    engine::Connections conexoes;  // before the project, which reads through it
    engine::Project projeto;
};

// Lines of the list as the labels see them: every line, an empty one
// included; a line break at the very end does not start another line.
QStringList linhasDaLista(const QString& texto);
// The same lines handed one at a time, so a list of a million labels is
// never held twice.
void percorrerLinhas(QStringView texto, const std::function<void(QStringView)>& porLinha);

// Appends one label to cds_cod_barra from a line in fixed columns: code
// 1-15, 16 ignored, description 17-51, each trimmed.
void anexarCodBarra(engine::Dataset& cds_cod_barra, QStringView linha);
// Appends one label to cds_cod_red from a line in ";" fields (pegaCampo):
// code, price, description.
void anexarCodRed(engine::Dataset& cds_cod_red, QStringView linha);

// Empty the dataset and append one label a line.
void carregarCodBarra(engine::Dataset& cds_cod_barra, const QStringList& linhas);
void carregarCodRed(engine::Dataset& cds_cod_red, const QStringList& linhas);

// The jobs of the modes; each ends the program. The preview prints to the
// queue of the setting PRINTER (empty: the default printer).
void imprimirCodBarra(const ContextoJob& contexto);
void imprimirCodRed(const ContextoJob& contexto);
