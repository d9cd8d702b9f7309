// The maker's contact shown in the viewer's caption. Constants; any thread.
#pragma once

#include <QString>

inline const QString kEnderecoWebFabricante = QStringLiteral("www.ovix.com.br");
inline const QString kTelefoneFabricante = QString();
