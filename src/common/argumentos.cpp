/*
 * Keeps the program's arguments in one list for the whole process and normalises mode texts. Until
 * definirArgumentos has run, every position reads as "".
 */
#include "common/argumentos.h"

namespace {

QStringList& argumentosDoPrograma() {
    static QStringList argumentos;
    return argumentos;
}

}  // namespace

void definirArgumentos(const QStringList& argumentos) {
    argumentosDoPrograma() = argumentos;
}

QString argumento(int n) {
    const QStringList& argumentos = argumentosDoPrograma();
    // With two arguments, 1 and 2 read entries 0 and 1; 0, negative numbers and 3 give "".
    return n >= 1 && n <= argumentos.size() ? argumentos[n - 1] : QString();
}

int quantidadeArgumentos() {
    return static_cast<int>(argumentosDoPrograma().size());
}

QString maiusculasAscii(const QString& texto) {
    QString resultado = texto;
    for (QChar& c : resultado) {
        if (c >= u'a' && c <= u'z') {
            // The distance is 32, so "a" (97) becomes "A" (65).
            c = QChar(c.unicode() - (u'a' - u'A'));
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

QString normalizarModo(const QString& texto) {
    return maiusculasAscii(aparado(texto));
}
