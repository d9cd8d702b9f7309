// Any text, separator and index for the field extractor: it never raises,
// and a field is a piece of the text without its first apostrophe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/texto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const QChar separador = QChar::fromLatin1(static_cast<char>(data[0]));
    const int indice = data[1] % 16;
    const QString texto = QString::fromLatin1(reinterpret_cast<const char*>(data + 2),
                                              static_cast<qsizetype>(size - 2));
    QString semApostrofo = texto;
    const qsizetype apostrofo = semApostrofo.indexOf(u'\'');
    if (apostrofo >= 0) {
        semApostrofo.remove(apostrofo, 1);
    }
    const QString campo = pegaCampo(texto, indice, separador);
    if (!campo.isEmpty() && !semApostrofo.contains(campo)) {
        std::abort();
    }
    return 0;
}
