// The address test of the compose dialog: a deliberately simple check of a
// recipient typed by the user, kept exactly as the callers know it (it
// refuses some real addresses, such as a domain of four characters).
#pragma once

#include <QStringView>

// True for "local@domain" where the local part is not empty, the domain has
// at least five characters, at least two follow its first dot, and both
// parts pass caracteresValidos.
bool validarEmail(QStringView endereco);
// True when every character is a letter A-Z or a-z, a digit, "-", "." or
// "_"; true for an empty text.
bool caracteresValidos(QStringView texto);
