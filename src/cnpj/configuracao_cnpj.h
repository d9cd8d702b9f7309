// The settings of the CNPJ lookup: CNPJ_PROVIDER ("captcha", the default, or
// "aberto"), CNPJ_SERVICE_URL, CNPJ_OPEN_URL and CNPJ_COUNTDOWN_MS (see
// common/configuracao.h for where a setting comes from). Value type; read
// once when the window is made, main thread.
#pragma once

#include <QString>
#include <memory>

#include "common/contexto_job.h"
#include "platform/cnpj/cnpj_lookup.h"

struct ConfiguracaoCnpj {
    bool semCaptcha = false;  // CNPJ_PROVIDER "aberto": the open-data service
    QString enderecoServico;  // CNPJ_SERVICE_URL: the captcha service; "" = not set
    QString enderecoAberto;   // CNPJ_OPEN_URL: the open-data service, + 14 digits
    int contagemMs = 120000;  // CNPJ_COUNTDOWN_MS: the window closes this long after a success
};

// Reads the settings. Throws Erro for a provider other than "captcha" or
// "aberto" and for a countdown that is not a whole number from 1 to 86400000.
ConfiguracaoCnpj lerConfiguracaoCnpj(const ContextoJob& contexto);

// The query component the settings choose.
std::unique_ptr<platform::CnpjLookup> criarComponenteCnpj(const ConfiguracaoCnpj& configuracao);
