// Any bytes as a request INI file: reading must neither crash nor hang, and
// every value read back keeps the profile rules' limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/arquivo_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ArquivoIni ini = ArquivoIni::deBytes(bytes);
    const QStringList secoes = ini.secoesNumeradas(QStringLiteral("DOC"));
    for (const QString& secao : secoes) {
        if (!ini.secaoExiste(secao)) {
            std::abort();
        }
    }
    for (const char* chave : {"a", "nome", "logo_empresa", ""}) {
        if (ini.ler(QStringLiteral("DOC1"), QString::fromLatin1(chave)).size() >
            kTamanhoMaximoValorIni) {
            std::abort();
        }
    }
    return 0;
}
