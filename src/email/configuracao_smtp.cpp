/*
 * Copies the CA file setting as it stands and passes both time-outs through lerSegundos, which
 * checks them in seconds before they become milliseconds.
 */
#include "email/configuracao_smtp.h"

#include "base/erros.h"
#include "common/configuracao.h"

namespace {

int lerSegundos(const char* nome) {
    const QString texto = lerConfiguracao(QLatin1String(nome)).trimmed();
    bool valido = false;
    const int valor = texto.toInt(&valido);
    if (!valido || valor < 1 || valor > 3600) {
        throw Erro(QStringLiteral("Configuração %1 inválida: %2").arg(QLatin1String(nome), texto));
    }
    return valor;
}

}  // namespace

void lerConfiguracaoSmtp(platform::SmtpOptions& opcoes) {
    opcoes.extraCaFile = lerConfiguracao(QStringLiteral("SMTP_CA_FILE"));
    // An invalid time-out throws with extraCaFile already set. The limit of 3600 seconds keeps the
    // product at 3600000 or less, well within an int.
    opcoes.timeoutMs = lerSegundos("SMTP_TIMEOUT") * 1000;
    opcoes.dataReplyTimeoutMs = lerSegundos("SMTP_DATA_TIMEOUT") * 1000;
}
