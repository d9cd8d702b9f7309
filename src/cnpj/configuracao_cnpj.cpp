/*
 * Turns the job's text settings into a checked ConfiguracaoCnpj and then into the matching lookup
 * component. Provider and countdown are validated here and refused with an Erro naming the
 * setting; the two addresses are passed on unchecked.
 */
#include "cnpj/configuracao_cnpj.h"

#include "base/erros.h"

namespace {

[[noreturn]] void recusar(const char* nome, const QString& valor) {
    throw Erro(QStringLiteral("Configuração %1 inválida: %2").arg(QLatin1String(nome), valor));
}

}  // namespace

ConfiguracaoCnpj lerConfiguracaoCnpj(const ContextoJob& contexto) {
    ConfiguracaoCnpj configuracao;
    const QString provedor =
        contexto.lerConfiguracao(QStringLiteral("CNPJ_PROVIDER")).trimmed().toLower();
    // The provider was trimmed and lowercased, so " Aberto " matches too. "captcha" leaves
    // semCaptcha false, and anything else, an empty text included, is refused.
    if (provedor == QLatin1String("aberto")) {
        configuracao.semCaptcha = true;
    } else if (provedor != QLatin1String("captcha")) {
        recusar("CNPJ_PROVIDER", provedor);
    }
    configuracao.enderecoServico = contexto.lerConfiguracao(QStringLiteral("CNPJ_SERVICE_URL"));
    configuracao.enderecoAberto = contexto.lerConfiguracao(QStringLiteral("CNPJ_OPEN_URL"));
    const QString contagem =
        contexto.lerConfiguracao(QStringLiteral("CNPJ_COUNTDOWN_MS")).trimmed();
    bool valida = false;
    configuracao.contagemMs = contagem.toInt(&valida);
    // toInt gives 0 and clears valida for text such as "2 min" or a number too large for int. The
    // upper bound is 24 hours in milliseconds.
    if (!valida || configuracao.contagemMs < 1 || configuracao.contagemMs > 86400000) {
        recusar("CNPJ_COUNTDOWN_MS", contagem);
    }
    return configuracao;
}

std::unique_ptr<platform::CnpjLookup> criarComponenteCnpj(const ConfiguracaoCnpj& configuracao) {
    platform::CnpjOptions opcoes;
    opcoes.serviceUrl = configuracao.enderecoServico;
    opcoes.openUrl = configuracao.enderecoAberto;
    return configuracao.semCaptcha ? platform::createOpenCnpjLookup(opcoes)
                                   : platform::createCaptchaCnpjLookup(opcoes);
}
