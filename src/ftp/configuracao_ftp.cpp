#include "ftp/configuracao_ftp.h"

#include "base/erros.h"
#include "common/configuracao.h"

ConfiguracaoFtp lerConfiguracaoFtp() {
    ConfiguracaoFtp configuracao;
    configuracao.host = lerConfiguracao(QStringLiteral("FTP_HOST"));
    configuracao.enderecoReserva = lerConfiguracao(QStringLiteral("FTP_FALLBACK_ADDRESS"));
    configuracao.usuario = lerConfiguracao(QStringLiteral("FTP_USER"));
    configuracao.senha = lerConfiguracao(QStringLiteral("FTP_PASSWORD"));
    const QString porta = lerConfiguracao(QStringLiteral("FTP_PORT")).trimmed();
    bool valida = false;
    configuracao.porta = porta.toInt(&valida);
    if (!valida || configuracao.porta < 1 || configuracao.porta > 65535) {
        throw Erro(QStringLiteral("Configuração FTP_PORT inválida: %1").arg(porta));
    }
    return configuracao;
}
