#include "cnpj/consulta_cnpj.h"

#include <QLocale>
#include <QtGlobal>

#include "base/mensagem_erro.h"
#include "cnpj/arquivo_cnpj.h"
#include "common/texto.h"
#include "platform/message_box.h"

namespace {

const char kCaptchaIncorreto[] = "Captcha não informado corretamente ou vazio.";
const char kErroConsulta[] = "Erro na consulta. Novo captcha gerado. Tente novamente.";
constexpr int kTamanhoCaptcha = 6;

}  // namespace

QString digitosParaMascara(const QString& cnpj) {
    QString digitos;
    for (const QChar c : cnpj) {
        if (c >= u'0' && c <= u'9' && digitos.size() < 14) {
            digitos += c;
        }
    }
    return digitos;
}

QStringList valoresDoResultado(const platform::CnpjResult& r) {
    const QString abertura =
        r.Abertura.isValid() ? QLocale().toString(r.Abertura, QLocale::ShortFormat) : QString();
    return {r.EmpresaTipo, r.RazaoSocial, r.Porte,         abertura,  r.Fantasia, r.Endereco,
            r.Numero,      r.Complemento, r.Bairro,        r.Cidade,  r.UF,       r.CEP,
            r.Situacao,    r.CNAE1,       r.EndEletronico, r.Telefone};
}

ConsultaCnpj::ConsultaCnpj(platform::CnpjLookup& componente, VisorConsultaCnpj& visor)
    : componente_(componente), visor_(visor) {}

void ConsultaCnpj::atualizarCaptcha() {
    visor_.desabilitarCaptcha();
    if (!componente_.usesCaptcha()) {
        visor_.mostrarSemCaptcha();
        return;
    }
    visor_.mostrarCaptcha(componente_.fetchCaptcha());
    visor_.liberarCaptcha();
}

FimConsultaCnpj ConsultaCnpj::buscar() {
    visor_.pararContagem();
    if (componente_.usesCaptcha() && aparado(visor_.textoCaptcha()).size() != kTamanhoCaptcha) {
        platform::showMessage(QString::fromUtf8(kCaptchaIncorreto), platform::MessageIcon::Warning);
        visor_.focarCaptcha();
        return FimConsultaCnpj::CaptchaRecusado;
    }
    try {
        const std::optional<platform::CnpjResult> resultado = componente_.query(
            visor_.textoCnpj(), visor_.textoCaptcha(), visor_.removerEspacosDuplos());
        if (!resultado) {
            return FimConsultaCnpj::SemDados;
        }
        visor_.mostrarResultado(valoresDoResultado(*resultado), resultado->CNAE2);
        gravarArquivoCnpj(visor_.valoresDosCampos(), resultado->CNAE2);
        visor_.iniciarContagem();
        return FimConsultaCnpj::Sucesso;
    } catch (const std::exception& erro) {
        // The message is the window's own; the cause goes to the log.
        qWarning("CNPJ: %s", qUtf8Printable(mensagemErro(erro)));
        platform::showMessage(QString::fromUtf8(kErroConsulta), platform::MessageIcon::Error);
    }
    atualizarCaptchaInformando();
    return FimConsultaCnpj::Falha;
}

void ConsultaCnpj::atualizarCaptchaInformando() {
    try {
        atualizarCaptcha();
    } catch (const std::exception& erro) {
        platform::showMessage(mensagemErro(erro), platform::MessageIcon::Error);
    }
}
