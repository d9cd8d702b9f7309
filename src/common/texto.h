// Text rules shared by every module: the trimming and upper-casing used for
// every comparison of a caller's text, "|" to line breaks, and the field
// extraction of the caller's lists. Pure functions; any thread.
#pragma once

#include <QChar>
#include <QString>

// Only the ASCII letters a to z upper-cased; every other character stays.
QString maiusculasAscii(const QString& texto);
// Upper-casing of printed values (names on a document): every Latin letter
// with its accent (ã -> Ã, ç -> Ç, é -> É); other scripts, signs such as µ
// and letters without a single capital (ß) stay.
QString maiusculasImpressas(const QString& texto);
// Characters with a code of 32 or less removed from both ends.
QString aparado(const QString& texto);
// Trims blanks and control characters and turns every "|" into a CR.
QString quebraLinhas(const QString& texto);
// Field number indice (from 0) of texto split at separador, with the quote
// and blank rules of the caller's lists; "" past the last field.
QString pegaCampo(const QString& texto, int indice, QChar separador);
