// The command line as the jobs read it: arguments by position (1 is the
// mode keyword) and the normalisation rules of mode texts.
#pragma once

#include <QString>
#include <QStringList>

// Sets the arguments after the program name (main() does this once).
void definirArgumentos(const QStringList& argumentos);
// Argument n counted from 1, or "" when there are fewer.
QString argumento(int n);
// Number of arguments after the program name.
int quantidadeArgumentos();

// Only the ASCII letters a to z upper-cased; every other character stays.
QString maiusculasAscii(const QString& texto);
// Characters with a code of 32 or less removed from both ends.
QString aparado(const QString& texto);
// The mode keyword as every comparison sees it: trimmed and upper-cased.
QString normalizarModo(const QString& texto);
