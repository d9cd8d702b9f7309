#include "email/envio_email.h"

#include <atomic>
#include <memory>

#include "common/arquivos_retorno.h"
#include "common/configuracao.h"
#include "common/inteiro.h"
#include "common/texto.h"
#include "email/campos_email.h"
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

// Why an address is refused before connecting, or "" when it is usable.
// A line break would smuggle text into the SMTP dialogue; "<", ">" and
// blanks would add parameters to RCPT TO; "," and ";" would turn one
// envelope recipient into several header addresses.
QString motivoEnderecoInvalido(const QString& endereco) {
    if (temQuebraDeLinha(endereco)) {
        return QStringLiteral("contém quebra de linha");
    }
    for (const QChar c : endereco) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>' || c == u',' ||
            c == u';' || c.isSpace()) {
            return QStringLiteral("contém caracteres não permitidos");
        }
    }
    if (!endereco.contains(u'@')) {
        return QStringLiteral("não contém @");
    }
    return QString();
}

// The first reason to refuse the sender or a recipient, or "". The lists
// are checked whole for line breaks too, since splitting them at "|" also
// splits at line ends.
QString motivoEnderecosInvalidos(const RequisicaoEmail& campos) {
    for (const QString& lista : {campos.emailCC, campos.emailBCC}) {
        if (temQuebraDeLinha(lista)) {
            return QStringLiteral("contém quebra de linha");
        }
    }
    QStringList enderecos{campos.emailTo, campos.emailFrom};
    enderecos += camposDaLista(campos.emailCC);
    enderecos += camposDaLista(campos.emailBCC);
    for (const QString& endereco : enderecos) {
        const QString motivo = motivoEnderecoInvalido(endereco);
        if (!motivo.isEmpty()) {
            return motivo;
        }
    }
    return QString();
}

// Tries the four security combinations in their fixed order; the options
// keep the one that worked. A certificate that does not verify ends the
// ladder at once: another way to the same server would only hand the
// password to whoever presented it.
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
        if (!cliente.certificateError().isEmpty()) {
            return false;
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

bool EnvioEmail::enviarEmail(const RequisicaoEmail& email, bool copiaOculta) {
    if (!copiaOculta) {
        copiaOcultaEmAndamento = false;
    }
    qint64 porta = 0;
    if (!validar(email, &porta)) {
        return false;
    }
    const std::unique_ptr<MensagemEmail> mensagem = compor(email);
    if (!mensagem) {
        return false;
    }
    return entregar(email, *mensagem, int(porta), copiaOculta);
}

// The values every send needs, and addresses that cannot change the SMTP
// dialogue or the recipients; the result line says what is missing.
bool EnvioEmail::validar(const RequisicaoEmail& email, qint64* porta) const {
    if (!textoPresente(email.emailTo) || !textoPresente(email.emailFrom) ||
        !textoPresente(email.emailSenha) || !textoPresente(email.emailSmtp) ||
        !portaPresente(email.emailPorta, porta)) {
        gravarRetorno(QStringLiteral("ERRO: ALGUNS DADOS ESTÃO INCOMPLETOS."));
        return false;
    }
    const QString motivoEndereco = motivoEnderecosInvalidos(email);
    if (!motivoEndereco.isEmpty()) {
        gravarRetorno(QStringLiteral("ERRO: ENDEREÇO DE EMAIL INVÁLIDO (%1).").arg(motivoEndereco));
        return false;
    }
    return true;
}

// The MIME message with its size; nothing when it cannot be composed (the
// result line says why).
std::unique_ptr<MensagemEmail> EnvioEmail::compor(const RequisicaoEmail& email) const {
    std::unique_ptr<MensagemEmail> mensagem;
    try {
        mensagem = std::make_unique<MensagemEmail>(email);
    } catch (const Erro& erro) {
        gravarRetorno(QStringLiteral("ERRO: ") + erro.mensagem());
        return nullptr;
    }
    if (mensagem->tamanho() < 0) {
        gravarRetorno(QStringLiteral("ERRO: Não foi possível ler os anexos da mensagem."));
        return nullptr;
    }
    return mensagem;
}

// The SMTP session: the login ladder, sender, recipients (with the
// alternative login after a refused main recipient), blind copies as nested
// sends, DATA and QUIT.
bool EnvioEmail::entregar(const RequisicaoEmail& email, const MensagemEmail& mensagem, int porta,
                          bool copiaOculta) {
    const qint64 tamanho = mensagem.tamanho();
    platform::SmtpOptions opcoes;
    opcoes.host = email.emailSmtp;
    opcoes.port = porta > 0 && porta <= 65535 ? porta : -1;
    opcoes.user = email.emailFrom;
    opcoes.password = email.emailSenha;
    opcoes.timeoutMs = 5000;
    opcoes.extraCaFile = lerConfiguracao(QStringLiteral("SMTP_CA_FILE"));
    platform::SmtpClient cliente(opcoes);

    if (!subirLogin(cliente)) {
        if (!cliente.certificateError().isEmpty()) {
            rotear(QStringLiteral("ERRO: SMTP ERROR: Login: certificado do servidor recusado: ") +
                   cliente.certificateError());
            return false;
        }
        return falhar(cliente, QStringLiteral("SMTP ERROR: Login:"));
    }
    if (!cliente.mailFrom(email.emailFrom, tamanho)) {
        return falhar(cliente, QStringLiteral("SMTP ERROR: MailFrom:"));
    }
    if (!cliente.rcptTo(email.emailTo)) {
        // Some servers want the login with "=" in place of "@".
        cliente.logout();
        cliente.options().user = loginAlternativo(email.emailFrom);
        if (!cliente.login()) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: Login:"));
        }
        if (!cliente.mailFrom(email.emailFrom, tamanho)) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: MailFrom:"));
        }
        if (!cliente.rcptTo(email.emailTo)) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: MailTo:"));
        }
    }
    for (const QString& copia : camposDaLista(email.emailCC)) {
        if (!cliente.rcptTo(copia)) {
            return falhar(cliente, QStringLiteral("SMTP ERROR: MailToCC:"));
        }
    }
    const QStringList copiasOcultas = camposDaLista(email.emailBCC);
    if (!copiasOcultas.isEmpty()) {
        MarcaCopiaOculta marca;
        for (const QString& copiaOcultaPara : copiasOcultas) {
            RequisicaoEmail aninhado = email;
            aninhado.emailTo = copiaOcultaPara;
            aninhado.emailCC.clear();
            aninhado.emailBCC.clear();
            if (!enviarEmail(aninhado, true)) {
                return falhar(cliente, QStringLiteral("SMTP ERROR: MailToBCC:"));
            }
        }
    }

    const bool dadosAceitos = cliente.data([&mensagem](platform::SmtpDataWriter& escritor) {
        return mensagem.gravar(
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
