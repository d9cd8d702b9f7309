// The settings of an e-mail send: SMTP_CA_FILE, SMTP_TIMEOUT and
// SMTP_DATA_TIMEOUT, read once per send into the SMTP client's options.
// Stateless; any thread (the sender reads them on its worker).
#pragma once

#include "platform/smtp/smtp_options.h"

// Sets extraCaFile, timeoutMs and dataReplyTimeoutMs of opcoes. Throws Erro
// ("Configuração SMTP_TIMEOUT inválida: x") for a time-out that is not a
// whole number of seconds from 1 to 3600.
void lerConfiguracaoSmtp(platform::SmtpOptions& opcoes);
