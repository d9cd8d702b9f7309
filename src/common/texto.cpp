/*
 * Each function works on a copy or a slice of its argument, so the caller's text stays as it was.
 * quebraLinhas builds on aparado, while pegaCampo scans from the start on each call, counting the
 * non-empty fields until it reaches the wanted one.
 */
#include "common/texto.h"

namespace {

bool ehFimDeCampo(QChar c, QChar separador) {
    return c == separador || c == u'\r' || c == u'\n';
}

}  // namespace

QString maiusculasAscii(const QString& texto) {
    QString resultado = texto;
    for (QChar& c : resultado) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - (u'a' - u'A'));
        }
    }
    return resultado;
}

QString maiusculasImpressas(const QString& texto) {
    QString resultado = texto;
    for (QChar& c : resultado) {
        if (c.script() == QChar::Script_Latin && c.isLower()) {
            c = c.toUpper();
        }
    }
    return resultado;
}

QString aparado(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 32) {
        ++inicio;
    }
    while (fim > inicio && texto[fim - 1].unicode() <= 32) {
        --fim;
    }
    return texto.mid(inicio, fim - inicio);
}

QString quebraLinhas(const QString& texto) {
    QString resultado = aparado(texto);
    resultado.replace(u'|', u'\r');
    return resultado;
}

QString pegaCampo(const QString& texto, int indice, QChar separador) {
    QString t = texto;
    // One apostrophe, the first in the whole text, is dropped before any splitting, which changes
    // how the later ones pair up: "'a|b'|c" becomes "a|b'|c", whose field 1 is "b'|c".
    const qsizetype apostrofo = t.indexOf(u'\'');
    if (apostrofo >= 0) {
        t.remove(apostrofo, 1);
    }
    int numero = 0;
    qsizetype pos = 0;
    const qsizetype n = t.size();
    while (pos < n) {
        while (pos < n && (t[pos] == u' ' || t[pos] == u'\r' || t[pos] == u'\n')) {
            ++pos;
        }
        const qsizetype inicio = pos;
        while (pos < n && !ehFimDeCampo(t[pos], separador)) {
            // A quote may open anywhere in a field and hides separators and line ends up to its
            // match; the quotes stay in the result. Without a match the field runs to the end of
            // the text.
            if (t[pos] == u'\'' || t[pos] == u'"') {
                const qsizetype fecha = t.indexOf(t[pos], pos + 1);
                pos = fecha < 0 ? n : fecha + 1;
            } else {
                ++pos;
            }
        }
        // Empty fields take no number: in "a||b" split at "|", field 1 is "b".
        if (pos > inicio) {
            if (numero == indice) {
                return t.mid(inicio, pos - inicio);
            }
            ++numero;
        }
        ++pos;  // past the separator or line end
    }
    return QString();
}
