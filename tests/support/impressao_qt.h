// Readable failure messages for Qt values in GoogleTest assertions.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Overloads that GoogleTest picks up by argument type to print Qt values as quoted text.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList& lista, std::ostream* saida) {
    *saida << '{';
    for (const QString& texto : lista) {
        *saida << " \"" << texto.toStdString() << '"';
    }
    *saida << " }";
}

// Percent-encoding keeps unprintable bytes visible, with spaces left as they are: "a b\n" prints
// as "a b%0A".
inline void PrintTo(const QByteArray& bytes, std::ostream* saida) {
    *saida << '"' << bytes.toPercentEncoding(" ").toStdString() << '"';
}
