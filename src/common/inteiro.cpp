/*
 * Reads the text once from left to right: blanks, one sign, a base prefix, and what is left goes
 * to toLongLong. The sign comes before the prefix, so "-$1F" is read as 1F in base 16 and gives
 * -31.
 */
#include "common/inteiro.h"

#include <QStringView>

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
    QStringView resto = QStringView(texto).mid(i);
    int base = 10;
    if (resto.startsWith(u'$') || resto.startsWith(u'x', Qt::CaseInsensitive)) {
        base = 16;
        resto = resto.mid(1);
    } else if (resto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        resto = resto.mid(2);
    }
    // toLongLong takes a sign of its own, so a second one, as in "--5" or "$-5", has to be refused
    // here.
    if (resto.isEmpty() || resto.startsWith(u'+') || resto.startsWith(u'-') ||
        resto.contains(u' ')) {
        return false;
    }
    bool ok = false;
    // The magnitude is parsed without its sign, so negating it cannot overflow; the lowest qint64,
    // -9223372036854775808, is therefore refused. On failure *valor keeps its old value.
    const qint64 numero = resto.toLongLong(&ok, base);
    if (!ok) {
        return false;
    }
    *valor = negativo ? -numero : numero;
    return true;
}
