// Texts the conversion of reports and the viewer's actions share. Constant
// data; any thread.
#pragma once

#include <QString>

// Shown when a text report cannot be rendered or exported for printing,
// saving or e-mailing.
inline const QString kMensagemSemImpressora =
    QStringLiteral("Erro, verifique que existe uma impressora padrão instalada.");
