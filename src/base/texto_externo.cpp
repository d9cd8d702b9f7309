/*
 * Cuts a long text and says how many characters were left out.
 */
#include "base/texto_externo.h"

QString encurtarTextoExterno(QStringView texto, qsizetype limite) {
    if (texto.size() <= limite) {
        return texto.toString();
    }
    qsizetype corte = limite;
    // With limite 300 and a high surrogate at index 299, corte becomes 299 and the whole pair
    // counts as left out.
    if (corte > 0 && texto[corte - 1].isHighSurrogate()) {
        --corte;
    }
    return texto.first(corte).toString() +
           QStringLiteral("... (mais %1 caracteres)").arg(texto.size() - corte);
}
