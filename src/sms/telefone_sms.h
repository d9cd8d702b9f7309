// The destination number of an SMS as the batch takes it: blanks,
// parentheses, dots and hyphens go ("+55 (11) 9999-0001" is
// "+551199990001"), and what is left must be digits after an optional
// leading "+", at most 15 characters: a number that is not one is refused,
// never cut and sent to someone else. Stateless; any thread.
#pragma once

#include <QString>

// Characters of a number at most.
inline constexpr qsizetype kMaxTelefoneSms = 15;

// The number without blanks, parentheses, dots and hyphens.
QString normalizarTelefone(const QString& telefone);
// True for a normalised number the modem can be given: "+" at most once and
// first, then one digit or more, kMaxTelefoneSms characters in all.
bool telefoneValido(const QString& telefone);
