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

QString caminhoLocal(const QString& caminho) {
#ifdef Q_OS_WIN
    return caminho;
#else
    QString local = caminho;
    return local.replace(u'\\', u'/');
#endif
}

bool converterInteiro(const QString& texto, qint64* valor) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ') {
        ++i;
    }
    bool negativo = false;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    int base = 10;
    const QString resto = texto.mid(i);
    qsizetype inicioDigitos = 0;
    if (resto.startsWith(u'$') || resto.startsWith(u'x', Qt::CaseInsensitive)) {
        base = 16;
        inicioDigitos = 1;
    } else if (resto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        inicioDigitos = 2;
    }
    const QString digitos = resto.mid(inicioDigitos);
    if (digitos.isEmpty() || digitos.startsWith(u'+') || digitos.startsWith(u'-') ||
        digitos.contains(u' ')) {
        return false;
    }
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok, base);
    if (!ok) {
        return false;
    }
    *valor = negativo ? -numero : numero;
    return true;
}
