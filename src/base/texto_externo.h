// Texts that come from outside the program (a server's reply, the message
// of a web service, the answer of a modem) cut to a length fit for a log
// line, a result file, a message box or standard error: a peer may send a
// megabyte where a sentence was expected. Stateless; any thread.
#pragma once

#include <QString>
#include <QStringView>

// Characters of an outside text kept wherever it is logged or shown.
inline constexpr qsizetype kLimiteTextoExterno = 300;

// texto itself when it has at most limite characters; otherwise its first
// limite characters (never half of a surrogate pair) followed by
// "... (mais N caracteres)".
QString encurtarTextoExterno(QStringView texto, qsizetype limite = kLimiteTextoExterno);
