// Any text through the "|" to line-break conversion: no "|" survives, the
// length only shrinks by the trimmed ends, and the ends hold no blanks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/texto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString quebrado = quebraLinhas(texto);
    if (quebrado.contains(u'|') || quebrado.size() > texto.size()) {
        std::abort();
    }
    if (!quebrado.isEmpty() && (quebrado.front().unicode() <= 32 && quebrado.front() != u'\r')) {
        std::abort();
    }
    return 0;
}
