// The MD5 digest (RFC 1321) of a whole file, as the checksum files hold it.
// Stateless; any thread.
#pragma once

#include <QString>

// 32 upper-case hexadecimal digits. Throws ErroEntradaSaida when the file
// cannot be opened or read.
QString calcularMd5(const QString& arquivo);
