// The "|" lists of an e-mail request (recipients, attachments) as the
// sender reads them. Stateless; any thread.
#pragma once

#include <QString>
#include <QStringList>

// The entries of a "|" list: pegaCampo at 0, 1, ..., each trimmed, up to the
// first empty one.
QStringList camposDaLista(const QString& lista);
