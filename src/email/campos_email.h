// Helpers of the e-mail sender over the texts of a request: "|" lists,
// request paths and integer conversion. Stateless; any thread.
#pragma once

#include <QString>
#include <QStringList>

// The entries of a "|" list as the sender reads them: pegaCampo at 0, 1, ...,
// each trimmed, up to the first empty one.
QStringList camposDaLista(const QString& lista);
// A path of a request on this platform: "\" separators work off Windows too.
QString caminhoLocal(const QString& caminho);
// The platform's integer conversion of a request text: optional leading
// blanks and sign, then decimal digits, or hexadecimal after "$", "x" or
// "0x"; false when the text is anything else (the empty text included).
bool converterInteiro(const QString& texto, qint64* valor);
