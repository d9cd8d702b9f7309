// Modes "COD_BARRA" and "COD_RED": product labels from the list
// dados/etiqueta.txt, one label per line (empty lines included), shown in
// the report preview, from which the user prints or saves; the list is
// deleted once the preview has been closed without error. Main thread,
// inside the waiting window's show handler.
#pragma once

#include <QString>
#include <QStringList>

// Lines of the list as the labels see them: every line, an empty one
// included; a line break at the very end does not start another line.
QStringList linhasDaLista(const QString& texto);

// Fills cds_cod_barra from the lines in fixed columns: code 1-15, 16
// ignored, description 17-51, each trimmed.
void carregarCodBarra(const QStringList& linhas);
// Fills cds_cod_red from the lines in ";" fields (pegaCampo): code, price,
// description.
void carregarCodRed(const QStringList& linhas);

// The jobs of the modes; each ends the program.
void imprimirCodBarra();
void imprimirCodRed();
