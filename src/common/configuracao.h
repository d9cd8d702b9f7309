// Settings of the program. A setting NAME comes from the environment
// variable RELATORIOS_NAME, else from the section [relatorios] of
// relatorios.ini beside the executable, else from its built-in default.
// The ini file is read once, on first use; thread-safe after that.
#pragma once

#include <QString>

// Without padrao, the built-in default of configuracao_padroes.cpp applies.
QString lerConfiguracao(const QString& nome);
QString lerConfiguracao(const QString& nome, const QString& padrao);
// Forgets the cached relatorios.ini (tests that write one).
void esquecerConfiguracaoCarregada();
