// The "|" lists of an e-mail request (recipients, attachments) as the
// sender reads them, and the check of an address. Stateless; any thread.
#pragma once

#include <QString>
#include <QStringList>

// The entries of a "|" list: pegaCampo at 0, 1, ..., each trimmed, up to the
// first empty one.
QStringList camposDaLista(const QString& lista);

// True when the text holds a CR or LF (never allowed in an address).
bool temQuebraDeLinha(const QString& texto);
