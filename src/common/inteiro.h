// The platform's integer conversion of the caller's counts and numbers (a
// quote's items, a poster count, a port): optional leading blanks and an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x"
// or "0x" (x in either case). Pure; any thread.
#pragma once

#include <QString>

// False when the text is anything else, the empty text included.
bool converterInteiro(const QString& texto, qint64* valor);
