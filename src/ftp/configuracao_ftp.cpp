/*
 * Collects the upload server's settings into one value, taking texts as they are and passing
 * numbers through a range check that stops the job with an error.
 */
#include "ftp/configuracao_ftp.h"

#include "base/erros.h"
#include "common/configuracao.h"

namespace {

// Both limits are allowed values. Blanks around the number are ignored, but empty text, "21a" or a
// port of 70000 throws, so the defaults in ConfiguracaoFtp never replace a bad setting.
int lerInteiro(const char* nome, int minimo, int maximo) {
    const QString texto = lerConfiguracao(QLatin1String(nome)).trimmed();
    bool valido = false;
    const int valor = texto.toInt(&valido);
    if (!valido || valor < minimo || valor > maximo) {
        throw Erro(QStringLiteral("Configuração %1 inválida: %2").arg(QLatin1String(nome), texto));
    }
    return valor;
}

}  // namespace

ConfiguracaoFtp lerConfiguracaoFtp() {
    ConfiguracaoFtp configuracao;
    configuracao.host = lerConfiguracao(QStringLiteral("FTP_HOST"));
    configuracao.enderecoReserva = lerConfiguracao(QStringLiteral("FTP_FALLBACK_ADDRESS"));
    configuracao.usuario = lerConfiguracao(QStringLiteral("FTP_USER"));
    configuracao.senha = lerConfiguracao(QStringLiteral("FTP_PASSWORD"));
    configuracao.porta = lerInteiro("FTP_PORT", 1, 65535);
    configuracao.limiteConexao = lerInteiro("FTP_CONNECT_TIMEOUT", 1, 3600);
    configuracao.limiteParada = lerInteiro("FTP_STALL_TIMEOUT", 1, 3600);
    return configuracao;
}
