/*
 * Turns the parsed SMS request into modem parameters and a list of messages, without sending or
 * reporting anything. Bad values are not reported here: unusable integers become 0 and refused
 * phone numbers are flagged, and the caller acts on both.
 */
#include "sms/carregar_sms.h"

#include <limits>

#include "common/inteiro.h"
#include "common/texto.h"
#include "sms/telefone_sms.h"

namespace {

const QString kParametros = QStringLiteral("PARAMETROS");

// The profile reader's integer: 0 for a missing key, a text that is not a
// number and a number outside the 32-bit range.
int lerInteiro(const ArquivoIni& ini, const QString& chave) {
    qint64 valor = 0;
    // The range test runs on the 64-bit value before the cast: 2147483648 gives 0 here, not a
    // wrapped negative number.
    if (!converterInteiro(ini.ler(kParametros, chave), &valor) ||
        valor < std::numeric_limits<int>::min() || valor > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(valor);
}

}  // namespace

bool ParametrosSms::definidos() const {
    return !aparado(porta).isEmpty() && modelo != 0 && velocidade != 0;
}

QString caminhoSmsIni() {
    return QStringLiteral("dados/sms.ini");
}

ParametrosSms lerParametrosSms(const ArquivoIni& ini) {
    ParametrosSms parametros;
    parametros.porta = ini.ler(kParametros, QStringLiteral("porta"));
    parametros.modelo = lerInteiro(ini, QStringLiteral("modelo"));
    parametros.velocidade = lerInteiro(ini, QStringLiteral("velocidade"));
    return parametros;
}

std::vector<MensagemSms> carregarMensagensSms(const ArquivoIni& ini) {
    std::vector<MensagemSms> mensagens;
    for (const QString& secao : ini.secoesNumeradas(QStringLiteral("SMS"))) {
        const QString telefone = normalizarTelefone(ini.ler(secao, QStringLiteral("telefone")));
        MensagemSms mensagem;
        // Judged on the uncut number, since the cut below could make an overlong one look valid. A
        // blank number is not flagged.
        mensagem.telefoneRecusado = !aparado(telefone).isEmpty() && !telefoneValido(telefone);
        mensagem.telefone = telefone.left(kMaxTelefoneSms);
        mensagem.mensagem = ini.ler(secao, QStringLiteral("mensagem")).left(kMaxMensagemSms);
        mensagens.push_back(mensagem);
    }
    return mensagens;
}
