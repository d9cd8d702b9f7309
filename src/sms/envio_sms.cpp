/*
 * Sends a batch of SMS messages through a modem and records a result line for each one tried.
 * executar drives it: load the parameters and messages, activate the port, check the line, then
 * send in order. An error in those first steps ends the batch, while a failed message only gets
 * its error line and the next one is tried. Progress goes to the visor; results go to the return
 * file through registrar, which also marks failures.
 */
#include "sms/envio_sms.h"

#include "base/mensagem_erro.h"
#include "base/texto_externo.h"
#include "common/arquivo_ini.h"
#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "sms/carregar_sms.h"

namespace {

// The result is inserted last, so a sequence such as %1 inside it stays plain text. With n = 2 and
// "OK" the line is MSG2=OK.
QString linhaDaMensagem(int n, const QString& resultado) {
    return QStringLiteral("MSG%1=%2").arg(n).arg(resultado);
}

bool emBranco(const QString& texto) {
    return aparado(texto).isEmpty();
}

}  // namespace

// Drops what precedes "CMS" and joins the answer's lines into one, so that it fits a single result
// line. An answer of CR LF, "+CMS ERROR: 500", CR LF becomes "CMS ERROR: 500"; without "CMS" the
// whole answer is used.
QString parteDaResposta(const QString& resposta) {
    const qsizetype cms = resposta.indexOf(QLatin1String("CMS"));
    const QString parte = cms >= 0 ? resposta.mid(cms) : resposta;
    QString linha;
    bool separar = false;
    for (const QChar c : parte) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Only notes that a space is due: a run of control characters gives one space, and
            // none is added at the start or the end.
            separar = !linha.isEmpty();
            continue;
        }
        if (separar) {
            linha += u' ';
            separar = false;
        }
        linha += c;
    }
    return encurtarTextoExterno(linha);
}

EnvioSms::EnvioSms(VisorEnvioSms& visor, CriarModem criarModem, int limiteAtMs)
    : visor_(visor), criarModem_(std::move(criarModem)), limiteAtMs_(limiteAtMs) {}

EnvioSms::~EnvioSms() = default;

void EnvioSms::executar() {
    mostrar(QStringLiteral("Lendo informações de SMS."));
    if (!carregarSms()) {
        visor_.finalizarAppThread();
        return;
    }
    mostrar(QStringLiteral("Total de mensagens lidas: %1").arg(vfMensagens.size()));
    // Evaluated left to right: a stop request is looked at before each modem step, and the line is
    // checked only after the port was activated, because verificarLinha uses ACBrSMS1 without a
    // null test.
    if (visor_.paradaPedida() || !ativarPorta() || visor_.paradaPedida() || !verificarLinha()) {
        visor_.finalizarAppThread();
        return;
    }
    mostrar(QStringLiteral("Enviando mensagens..."));
    // Tested after the modem steps, so with an empty list a port or line error is reported instead
    // of this one.
    if (vfMensagens.empty()) {
        mostrarERegistrar(QStringLiteral("Erro: Lista de mensagens vazia."), true);
        visor_.finalizarAppThread();
        return;
    }
    enviarMensagens();
    if (visor_.paradaPedida()) {
        return;  // closed: the program is ending already
    }
    mostrar(QStringLiteral("Processo finalizado."));
    visor_.finalizarAppThread();
}

bool EnvioSms::carregarSms() {
    const ArquivoIni ini = ArquivoIni::carregar(caminhoSmsIni());
    const ParametrosSms parametros = lerParametrosSms(ini);
    vfPorta = parametros.porta;
    vfModelo = parametros.modelo;
    vfVelocidade = parametros.velocidade;
    // This error goes to the return file but not to the visor, and vfMensagens is not filled.
    if (!parametros.definidos()) {
        registrar(QStringLiteral("ERRO: Parametros de comunicação não definidos."), true);
        return false;
    }
    vfMensagens = carregarMensagensSms(ini);
    return true;
}

bool EnvioSms::ativarPorta() {
    mostrar(QStringLiteral("Ativando porta de comunicação..."));
    try {
        // A modem that is already active is kept; otherwise a new one replaces it, built from the
        // parameters carregarSms stored.
        if (!ACBrSMS1 || !ACBrSMS1->isActive()) {
            platform::ModemOptions opcoes;
            opcoes.model = vfModelo;
            opcoes.port = vfPorta;
            opcoes.baudRate = vfVelocidade;
            opcoes.atTimeoutMs = limiteAtMs_;
            ACBrSMS1 = criarModem_(opcoes);
            ACBrSMS1->activate();
        }
        return true;
    } catch (const std::exception& erro) {
        const QString linha = QStringLiteral("ERRO: ") + mensagemErro(erro);
        mostrarERegistrar(linha, true);
        return false;
    }
}

bool EnvioSms::verificarLinha() {
    mostrar(QStringLiteral("Verificando estado da linha..."));
    bool emLinha = false;
    try {
        emLinha = ACBrSMS1->checkLine();
    } catch (const std::exception& erro) {
        const QString detalhe = QStringLiteral("ERRO: ") + mensagemErro(erro);
        mostrar(QStringLiteral("Erro de rede. Modem não esta em linha"));
        mostrar(detalhe);
        registrar(QStringLiteral("ERRO: Erro de rede. Modem não esta em linha"), true);
        registrar(detalhe, true);
        return false;
    }
    // Not on line without an error: every send repeats the check and fails,
    // so each message gets its error line.
    if (emLinha) {
        mostrar(QStringLiteral("Modem EM LINHA."));
    }
    return true;
}

void EnvioSms::enviarMensagens() {
    for (int n = 1; n <= static_cast<int>(vfMensagens.size()); ++n) {
        if (visor_.paradaPedida()) {
            return;
        }
        enviarMensagem(n);
    }
}

void EnvioSms::enviarMensagem(int n) {
    // n counts from 1, as in the MSGn result lines, so message 1 is element 0.
    const MensagemSms& item = vfMensagens[static_cast<size_t>(n - 1)];
    const QString& telefone = item.telefone;
    const QString& mensagem = item.mensagem;
    if (emBranco(telefone) || emBranco(mensagem)) {
        mostrarERegistrar(
            linhaDaMensagem(n, QStringLiteral("Erro: Mensagem ou telefone nao informados.")), true);
        return;
    }
    if (item.telefoneRecusado) {
        mostrarERegistrar(linhaDaMensagem(n, QStringLiteral("Erro: número de telefone inválido")),
                          true);
        return;
    }
    mostrar(QStringLiteral("Mensagem %1").arg(n));
    try {
        // Assigned only when sendMessage returns; after a failure vpIndiceMsg keeps its earlier
        // value.
        vpIndiceMsg = ACBrSMS1->sendMessage(telefone, mensagem);
    } catch (const platform::ErroMensagemRecusada& erro) {
        // Refused before the modem was asked: the reason is ours, not the modem's.
        mostrarERegistrar(linhaDaMensagem(n, QStringLiteral("Erro: ") + erro.mensagem()), true);
        return;
    } catch (const std::exception&) {
        // The modem's own words, not the error's.
        mostrarERegistrar(
            linhaDaMensagem(n, QStringLiteral("Erro: ") + parteDaResposta(ACBrSMS1->lastAnswer())),
            true);
        return;
    }
    mostrarERegistrar(linhaDaMensagem(n, QStringLiteral("OK")), false);
}

void EnvioSms::mostrar(const QString& texto) {
    visor_.atualizaMemo(texto);
}

void EnvioSms::registrar(const QString& linha, bool erro) {
    gravarRetornoSms(linha);
    if (erro) {
        registrarFalha();
    }
}

void EnvioSms::mostrarERegistrar(const QString& linha, bool erro) {
    mostrar(linha);
    registrar(linha, erro);
}
