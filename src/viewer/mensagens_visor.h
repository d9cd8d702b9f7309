// Messages the viewer and its actions share. Main thread (message boxes).
#pragma once

#include <QString>

#include "viewer/core/mensagens_relatorio.h"

// "Arquivo não encontrado." with the file name on the next line.
void avisarArquivoNaoEncontrado(const QString& arquivo);
