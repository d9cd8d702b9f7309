// The MD5 digest (RFC 1321) of a whole file, as the checksum files hold it.
// Stateless; any thread (progress is told on the calling thread).
#pragma once

#include <QString>
#include <functional>

// Told the bytes read so far, at most about every 100 ms and once at the end.
using ProgressoMd5 = std::function<void(qint64 lidos)>;

// 32 upper-case hexadecimal digits. Throws ErroEntradaSaida when the file
// cannot be opened or read.
QString calcularMd5(const QString& arquivo, const ProgressoMd5& progresso = {});
