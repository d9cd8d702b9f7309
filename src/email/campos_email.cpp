#include "email/campos_email.h"

#include "common/texto.h"

QStringList camposDaLista(const QString& lista) {
    QStringList campos;
    for (int indice = 0;; ++indice) {
        const QString campo = aparado(pegaCampo(lista, indice, u'|'));
        if (campo.isEmpty()) {
            return campos;
        }
        campos.append(campo);
    }
}

bool temQuebraDeLinha(const QString& texto) {
    return texto.contains(u'\r') || texto.contains(u'\n');
}
