/*
 * Runs the CNPJ lookup for a window: checks what was typed, does the slow component calls on a
 * worker thread and brings each outcome back through the event loop. buscar and atualizarCaptcha
 * both go through emSegundoPlano, and espera_ lets only one task run at a time. A failed query
 * sets consultaFalhou_ and fetches a new captcha, so its end is reported only after that. Ends go
 * through terminar, which stays silent after cancelar.
 */
#include "cnpj/consulta_cnpj.h"

#include <QLocale>
#include <QtGlobal>
#include <memory>

#include "base/mensagem_erro.h"
#include "cnpj/arquivo_cnpj.h"
#include "common/texto.h"
#include "platform/message_box.h"

namespace {

const char kCnpjInvalido[] = "CNPJ inválido.";
const char kCaptchaIncorreto[] = "Captcha não informado corretamente ou vazio.";
const char kErroConsulta[] = "Erro na consulta. Novo captcha gerado. Tente novamente.";
constexpr int kTamanhoCaptcha = 6;
constexpr int kDigitosCnpj = 14;

// A check digit of the CNPJ: the digits weighted from the right with 2 to 9
// (then 2 again), modulo 11; a remainder under 2 gives 0, else 11 less it.
int digitoVerificador(const QList<int>& digitos) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i] * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // For 112223330001 the sum is 102, remainder 3, digit 8; with that 8 appended the sum is 120,
    // remainder 10, digit 1. The full number thus ends in 81.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

// Digits past the fourteenth are dropped here, whereas cnpjValido counts them and refuses the
// number.
QString digitosParaMascara(const QString& cnpj) {
    QString digitos;
    for (const QChar c : cnpj) {
        if (c >= u'0' && c <= u'9' && digitos.size() < kDigitosCnpj) {
            digitos += c;
        }
    }
    return digitos;
}

// Characters other than 0 to 9 are skipped, so 11.222.333/0001-81 and 11222333000181 are judged
// alike.
bool cnpjValido(const QString& cnpj) {
    QList<int> digitos;
    for (const QChar c : cnpj) {
        if (c >= u'0' && c <= u'9') {
            digitos.append(c.unicode() - u'0');
        }
    }
    if (digitos.size() != kDigitosCnpj) {
        return false;
    }
    const QList<int> base = digitos.first(12);
    const int primeiro = digitoVerificador(base);
    // The second digit is computed over the first computed digit, not the typed one; a wrong first
    // digit fails the comparison anyway.
    const int segundo = digitoVerificador(base + QList<int>{primeiro});
    return digitos[12] == primeiro && digitos[13] == segundo;
}

QStringList valoresDoResultado(const platform::CnpjResult& r) {
    const QString abertura =
        r.Abertura.isValid() ? QLocale().toString(r.Abertura, QLocale::ShortFormat) : QString();
    // The order must stay that of kRotulosArquivoCnpj, since values and labels are paired by
    // position alone. An invalid opening date becomes an empty text.
    return {r.EmpresaTipo, r.RazaoSocial, r.Porte,         abertura,  r.Fantasia, r.Endereco,
            r.Numero,      r.Complemento, r.Bairro,        r.Cidade,  r.UF,       r.CEP,
            r.Situacao,    r.CNAE1,       r.EndEletronico, r.Telefone};
}

ConsultaCnpj::ConsultaCnpj(platform::CnpjLookup& componente, VisorConsultaCnpj& visor)
    : componente_(componente), visor_(visor) {}

// The worker uses this object and retorno_, so it must be joined before the members are destroyed.
ConsultaCnpj::~ConsultaCnpj() {
    cancelar();
}

void ConsultaCnpj::cancelar() {
    // The component is asked to cancel once, and before the join, which waits until its running
    // call returns. A second call, such as the destructor's, finds nothing left to join.
    if (!cancelada_) {
        cancelada_ = true;
        componente_.cancel();
    }
    esperarTrabalho();
}

void ConsultaCnpj::esperarTrabalho() {
    if (trabalho_.joinable()) {
        trabalho_.join();
    }
}

// trabalho runs on the worker and must not touch the window; depois runs later on the thread of
// retorno_ and receives the caught exception, or null on success.
void ConsultaCnpj::emSegundoPlano(EsperaCnpj espera, Trabalho trabalho, Depois depois) {
    // Assigning to a std::thread that is still joinable would terminate the program.
    esperarTrabalho();  // the previous one has handed back already
    espera_ = espera;
    visor_.mostrarEspera(espera_);
    trabalho_ =
        std::thread([this, trabalho = std::move(trabalho), depois = std::move(depois)]() mutable {
            std::exception_ptr erro;
            try {
                trabalho();
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is carried
                // over and rethrown by the receiving method.
                erro = std::current_exception();
            }
            // Dropped unheard when retorno_ is gone with this object.
            QMetaObject::invokeMethod(
                &retorno_,
                [this, erro, depois = std::move(depois)] {
                    // The call may already have been queued when cancelar ran.
                    if (cancelada_) {
                        return;
                    }
                    // Cleared before depois, because depois may start the next task:
                    // consultaRecebida calls atualizarCaptcha, which returns at once while espera_
                    // is set.
                    espera_ = EsperaCnpj::Nada;
                    visor_.mostrarEspera(espera_);
                    depois(erro);
                },
                Qt::QueuedConnection);
        });
}

void ConsultaCnpj::atualizarCaptcha(bool focar) {
    if (espera_ != EsperaCnpj::Nada || cancelada_) {
        return;
    }
    visor_.desabilitarCaptcha();
    if (!componente_.usesCaptcha()) {
        visor_.mostrarSemCaptcha();
        // Without a captcha there is nothing to fetch, so a query that has just failed ends here
        // as Falha.
        terminar(consultaFalhou_ ? FimConsultaCnpj::Falha : FimConsultaCnpj::CaptchaAtualizado);
        return;
    }
    // Shared by both lambdas: the worker fills it, and the queued call reads it only after the
    // worker has finished writing.
    auto png = std::make_shared<QByteArray>();
    emSegundoPlano(
        EsperaCnpj::Captcha, [this, png] { *png = componente_.fetchCaptcha(); },
        [this, png, focar](const std::exception_ptr& erro) { captchaRecebido(*png, focar, erro); });
}

// The platform's error report for a captcha that cannot be had: the
// message of the error, as it stands; the captcha box stays disabled.
void ConsultaCnpj::captchaRecebido(const QByteArray& png, bool focar,
                                   const std::exception_ptr& erro) {
    // Starts from the query's outcome, so a good new captcha after a failed query still ends as
    // Falha.
    bool falhou = consultaFalhou_;
    try {
        if (erro) {
            std::rethrow_exception(erro);
        }
        visor_.mostrarCaptcha(png);
        visor_.liberarCaptcha(focar);
    } catch (const std::exception& falha) {
        falhou = true;
        platform::showMessage(mensagemErro(falha), platform::MessageIcon::Error);
    }
    terminar(falhou ? FimConsultaCnpj::Falha : FimConsultaCnpj::CaptchaAtualizado);
}

void ConsultaCnpj::buscar() {
    if (espera_ != EsperaCnpj::Nada || cancelada_) {
        return;
    }
    // Stopped before the checks, so a countdown left by an earlier success does not go on during a
    // new attempt, even a refused one.
    visor_.pararContagem();
    if (!cnpjValido(visor_.textoCnpj())) {
        platform::showMessage(QString::fromUtf8(kCnpjInvalido), platform::MessageIcon::Warning);
        visor_.focarCnpj();
        terminar(FimConsultaCnpj::CnpjRecusado);
        return;
    }
    // Only the length is checked, without surrounding blanks; the query below receives the text as
    // typed.
    if (componente_.usesCaptcha() && aparado(visor_.textoCaptcha()).size() != kTamanhoCaptcha) {
        platform::showMessage(QString::fromUtf8(kCaptchaIncorreto), platform::MessageIcon::Warning);
        visor_.focarCaptcha();
        terminar(FimConsultaCnpj::CaptchaRecusado);
        return;
    }
    auto resultado = std::make_shared<std::optional<platform::CnpjResult>>();
    emSegundoPlano(
        EsperaCnpj::Consulta,
        [this, resultado, cnpj = visor_.textoCnpj(), captcha = visor_.textoCaptcha(),
         duplos = visor_.removerEspacosDuplos()] {
            *resultado = componente_.query(cnpj, captcha, duplos);
        },
        [this, resultado](const std::exception_ptr& erro) { consultaRecebida(*resultado, erro); });
}

void ConsultaCnpj::consultaRecebida(const std::optional<platform::CnpjResult>& resultado,
                                    const std::exception_ptr& erro) {
    try {
        if (erro) {
            std::rethrow_exception(erro);
        }
        // No error and no result is an answer of its own: it ends as SemDados, with no message and
        // no new captcha.
        if (!resultado) {
            terminar(FimConsultaCnpj::SemDados);
            return;
        }
        visor_.mostrarResultado(valoresDoResultado(*resultado), resultado->CNAE2);
        // Must follow mostrarResultado, because the file takes its sixteen values back from the
        // window's fields. A failed write throws into the catch below and is handled like a failed
        // query, so the countdown does not start.
        gravarArquivoCnpj(visor_.valoresDosCampos(), resultado->CNAE2);
        visor_.iniciarContagem();
        terminar(FimConsultaCnpj::Sucesso);
        return;
    } catch (const std::exception& falha) {
        // The message is the window's own; the cause goes to the log.
        qWarning("CNPJ: %s", qUtf8Printable(mensagemErro(falha)));
        platform::showMessage(QString::fromUtf8(kErroConsulta), platform::MessageIcon::Error);
    }
    // Nothing of an earlier company stays on screen to be taken for this one.
    visor_.mostrarResultado({}, {});
    // Remembered across the captcha fetch, which reports the end of this query; it must be set
    // before atualizarCaptcha, which may call terminar directly.
    consultaFalhou_ = true;
    atualizarCaptcha();
}

void ConsultaCnpj::terminar(FimConsultaCnpj fim) {
    // Cleared at every end, before the window hears of it, so one failure never marks a later
    // captcha refresh as Falha.
    consultaFalhou_ = false;
    if (!cancelada_) {
        visor_.terminou(fim);
    }
}
