#include "email/envio_email.h"

#include <atomic>
#include <optional>

#include "common/arquivos_retorno.h"
#include "common/configuracao.h"
#include "common/texto.h"
#include "email/mensagem_email.h"
#include "platform/smtp/smtp_client.h"
#include "platform/smtp/smtp_data_writer.h"

namespace {

std::atomic<bool> copiaOcultaEmAndamento{false};

// Clears the blind-copy flag when the blind copies are over, also on failure.
struct MarcaCopiaOculta {
    MarcaCopiaOculta() { copiaOcultaEmAndamento = true; }
    ~MarcaCopiaOculta() { copiaOcultaEmAndamento = false; }
    MarcaCopiaOculta(const MarcaCopiaOculta&) = delete;
    MarcaCopiaOculta& operator=(const MarcaCopiaOculta&) = delete;
};

const QString kCrLf = QStringLiteral("\r\n");

bool textoPresente(const QString& valor) {
    return !aparado(valor).isEmpty() && valor != QLatin1String("0");
}

bool portaPresente(const QString& valor, qint64* porta) {
    return !aparado(valor).isEmpty() && converterInteiro(valor, porta) && *porta != 0;
}

// An address with a line break would smuggle text into the SMTP dialogue.
bool enderecosSemQuebra(const CamposEmail& campos) {
    QStringList enderecos{campos.pTO, campos.pFROM};
    enderecos += camposDaLista(campos.pCC);
    enderecos += camposDaLista(campos.pBCC);
    for (const QString& endereco : enderecos) {
        if (temQuebraDeLinha(endereco)) {
            return false;
        }
    }
    return true;
}

// Tries the four security combinations in their fixed order; the options
// keep the one that worked.
bool subirLogin(platform::SmtpClient& cliente) {
    struct Degrau {
        bool tlsImplicito;
        bool startTls;
    };
    static const Degrau kDegraus[] = {{false, true}, {true, false}, {true, true}, {false, false}};
    for (const Degrau& degrau : kDegraus) {
        cliente.options().implicitTls = degrau.tlsImplicito;
        cliente.options().startTls = degrau.startTls;
        if (cliente.login()) {
            return true;
        }
    }
    return false;
}

QString textoDeFalha(const platform::SmtpClient& cliente, const QString& literal) {
    return literal + cliente.statusDescription() + kCrLf + cliente.fullLastReply();
}

}  // namespace

bool envioCopiaOcultaEmAndamento() {
    return copiaOcultaEmAndamento;
}

QString loginAlternativo(const QString& remetente) {
    QString login = remetente;
    return login.replace(u'@', u'=');
}

EnvioEmail::EnvioEmail(RotaFalha rotaFalha) : rotaFalha_(std::move(rotaFalha)) {}

void EnvioEmail::rotear(const QString& texto) {
    if (rotaFalha_) {
        rotaFalha_(texto);
    } else {
        gravarRetorno(texto);
    }
}

bool EnvioEmail::falhar(const platform::SmtpClient& cliente, const QString& literal) {
    rotear(QStringLiteral("ERRO: ") + textoDeFalha(cliente, literal));
    return false;
}

bool EnvioEmail::enviarEmail(const CamposEmail& campos, bool copiaOculta) {
    if (!copiaOculta) {
        copiaOcultaEmAndamento = false;
    }
    qint64 porta = 0;
    if (!textoPresente(campos.pTO) || !textoPresente(campos.pFROM) ||
        !textoPresente(campos.pSENHA) || !textoPresente(campos.pSMTP) ||
        !portaPresente(campos.pPORTA, &porta)) {
        gravarRetorno(QStringLiteral("ERRO: ALGUNS DADOS ESTÃO INCOMPLETOS."));
        return false;
    }
    if (!enderecosSemQuebra(campos)) {
        gravarRetorno(QStringLiteral("ERRO: ENDEREÇO DE EMAIL INVÁLIDO (contém quebra de linha)."));
        return false;
    }

    std::optional<MensagemEmail> mensagem;
    qint64 tamanho = -1;
    try {
        mensagem.emplace(campos);
        tamanho = mensagem->tamanho();
    } catch (const Erro& erro) {
        gravarRetorno(QStringLiteral("ERRO: ") + erro.mensagem());
        return false;
    }
    if (tamanho < 0) {
        gravarRetorno(QStringLiteral("ERRO: Não foi possível ler os anexos da mensagem."));
        return false;
    }

    platform::SmtpOptions opcoes;
    opcoes.host = campos.pSMTP;
    opcoes.port = porta > 0 && porta <= 65535 ? int(porta) : -1;
    opcoes.user = campos.pFROM;
    opcoes.password = campos.pSENHA;
    opcoes.timeoutMs = 5000;
    opcoes.extraCaFile = lerConfiguracao(QStringLiteral("SMTP_CA_FILE"));
    platform::SmtpClient cliente(opcoes);

    if (!subirLogin(cliente)) {
        return falhar(cliente, QStringLiteral("SMTP ERROR: Login:"));
    }
    if (!cliente.mailFrom(campos.pFROM, tamanho)) {
        return falhar(cliente, QStringLiteral("SMTP ERROR: MailFrom:"));
    }
    if (!cliente.rcptTo(campos.pTO)) {
        // Some servers want the login with "=" in place of "@".
        cliente.logout();
        cliente.options().user = loginAlternativo(campos.pFROM);
        if (!cliente.login()) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: Login:"));
        }
        if (!cliente.mailFrom(campos.pFROM, tamanho)) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: MailFrom:"));
        }
        if (!cliente.rcptTo(campos.pTO)) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: MailTo:"));
        }
    }
    for (const QString& copia : camposDaLista(campos.pCC)) {
        if (!cliente.rcptTo(copia)) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: MailToCC:"));
        }
    }
    const QStringList copiasOcultas = camposDaLista(campos.pBCC);
    if (!copiasOcultas.isEmpty()) {
        MarcaCopiaOculta marca;
        for (const QString& copiaOcultaPara : copiasOcultas) {
            CamposEmail aninhado = campos;
            aninhado.pTO = copiaOcultaPara;
            aninhado.pCC.clear();
            aninhado.pBCC.clear();
            if (!enviarEmail(aninhado, true)) {
                return falhar(cliente, QStringLiteral("SMTP ERROR: MailToBCC:"));
            }
        }
    }

    const bool dadosAceitos = cliente.data([&mensagem](platform::SmtpDataWriter& escritor) {
        return mensagem->gravar(
            [&escritor](const char* dados, qsizetype n) { return escritor.write(dados, n); });
    });
    if (!dadosAceitos) {
        gravarRetorno(QStringLiteral("ERRO: MailData erro.") + cliente.statusDescription() + kCrLf +
                      cliente.fullLastReply());
        return false;
    }
    if (!cliente.logout()) {
        gravarRetorno(textoDeFalha(cliente, QStringLiteral("SMTP ERROR: Logout:")));
        return false;
    }
    if (!copiaOculta) {
        gravarRetorno(QStringLiteral("OK: Email enviado com sucesso."));
    }
    return true;
}
