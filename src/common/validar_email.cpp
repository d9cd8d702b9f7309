/*
 * Splits the address at its first "@" and tests the two parts. A second "@" lands in the domain,
 * where caracteresValidos refuses it.
 */
#include "common/validar_email.h"

#include <algorithm>

bool caracteresValidos(QStringView texto) {
    return std::all_of(texto.begin(), texto.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
               u == u'-' || u == u'.' || u == u'_';
    });
}

bool validarEmail(QStringView endereco) {
    const qsizetype arroba = endereco.indexOf(u'@');
    if (arroba < 0) {
        return false;
    }
    const QStringView local = endereco.first(arroba);
    const QStringView dominio = endereco.sliced(arroba + 1);
    if (local.isEmpty() || dominio.size() < 5) {
        return false;
    }
    // 1-based position of the first dot; two characters at least after it.
    const qsizetype ponto = dominio.indexOf(u'.') + 1;
    // ponto is 0 when the domain has no dot. "b.com" passes, with ponto 2 against a limit of 3;
    // "abc.d" fails, with ponto 4 against the same limit.
    if (ponto == 0 || ponto > dominio.size() - 2) {
        return false;
    }
    return caracteresValidos(local) && caracteresValidos(dominio);
}
