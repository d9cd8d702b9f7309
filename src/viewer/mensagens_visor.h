// Messages the viewer and its actions share. Main thread (message boxes).
#pragma once

#include <QString>

// Shown when a text report cannot be rendered or exported for printing,
// saving or e-mailing.
inline const QString kMensagemSemImpressora =
    QStringLiteral("Erro, verifique que existe uma impressora padrão instalada.");

// "Arquivo não encontrado." with the file name on the next line.
void avisarArquivoNaoEncontrado(const QString& arquivo);
