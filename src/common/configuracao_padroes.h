// The built-in default of every setting that has one, in one table
// (configuracao_padroes.cpp), so each default is found in one place.
#pragma once

#include <QString>

struct PadraoConfiguracao {
    const char* nome;                          // setting name, e.g. "FTP_PORT"
    const char* valor;                         // built-in value, UTF-8
    QString (*valorDaPlataforma)() = nullptr;  // when set, the value comes from it instead
};

// The built-in default of the setting, or "" when it has none.
QString padraoConfiguracao(const QString& nome);
