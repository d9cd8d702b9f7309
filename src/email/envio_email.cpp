#include "email/envio_email.h"

#include <atomic>
#include <memory>
#include <optional>

#include "common/arquivos_retorno.h"
#include "common/inteiro.h"
#include "common/texto.h"
#include "email/campos_email.h"
#include "email/configuracao_smtp.h"
#include "email/mensagem_email.h"
#include "platform/smtp/smtp_data_writer.h"
#include "platform/smtp/smtp_transport.h"

namespace {

std::atomic<bool> copiaOcultaEmAndamento{false};

constexpr int kPortaTlsImplicito = 465;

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
        QString motivo = motivoEnderecoInvalido(endereco);
        if (!motivo.isEmpty()) {
            return motivo;
        }
    }
    return QString();
}

// Runs one SMTP step; the failure it raised, or nothing.
std::optional<platform::ErroSmtp> tentar(const std::function<void()>& passo) {
    try {
        passo();
        return std::nullopt;
    } catch (const platform::ErroSmtp& erro) {
        return erro;
    }
}

// Tries the four security combinations in their fixed order; the options
// keep the one that worked. Port 465 is the port of TLS from the first
// byte (RFC 8314): there that rung goes first, since a plain hello to such
// a server waits for a greeting that never comes, up to the whole reply
// time-out. A certificate that does not verify ends the ladder at once:
// another way to the same server would only hand the password to whoever
// presented it. The failure of the last rung (or the certificate's) is the
// one reported.
std::optional<platform::ErroSmtp> subirLogin(platform::SmtpTransport& cliente) {
    struct Degrau {
        bool tlsImplicito;
        bool startTls;
    };
    static const Degrau kDegraus[] = {{false, true}, {true, false}, {true, true}, {false, false}};
    static const Degrau kDegrausPorta465[] = {
        {true, false}, {false, true}, {true, true}, {false, false}};
    const auto& degraus =
        cliente.options().port == kPortaTlsImplicito ? kDegrausPorta465 : kDegraus;
    std::optional<platform::ErroSmtp> falha;
    for (const Degrau& degrau : degraus) {
        cliente.options().implicitTls = degrau.tlsImplicito;
        cliente.options().startTls = degrau.startTls;
        falha = tentar([&cliente] { cliente.login(); });
        if (!falha || !falha->certificateError().isEmpty()) {
            break;
        }
    }
    return falha;
}

// The server's reply, or what went wrong below SMTP when none came (a
// refused connection, a time-out).
QString motivo(const platform::ErroSmtp& erro) {
    return erro.reply().isEmpty() ? erro.mensagem() : erro.reply();
}

QString textoDeFalha(const QString& literal, const QString& status, const QString& resposta) {
    return literal + status + kCrLf + resposta;
}

QString textoDeFalha(const QString& literal, const platform::ErroSmtp& erro) {
    return textoDeFalha(literal, erro.statusDescription(), motivo(erro));
}

}  // namespace

bool envioCopiaOcultaEmAndamento() {
    return copiaOcultaEmAndamento;
}

QString loginAlternativo(const QString& remetente) {
    QString login = remetente;
    return login.replace(u'@', u'=');
}

EnvioEmail::EnvioEmail(RotaFalha rotaFalha, FabricaTransporte fabrica)
    : rotaFalha_(std::move(rotaFalha)), fabrica_(std::move(fabrica)) {}

void EnvioEmail::informar(const QString& texto) {
    textoDaFalha_ = texto;
    gravarRetorno(texto);
}

void EnvioEmail::rotear(const QString& texto) {
    textoDaFalha_ = texto;
    if (rotaFalha_) {
        rotaFalha_(texto);
    } else {
        gravarRetorno(texto);
    }
}

bool EnvioEmail::falhar(const platform::ErroSmtp& erro, const QString& literal) {
    rotear(QStringLiteral("ERRO: ") + textoDeFalha(literal, erro));
    return false;
}

bool EnvioEmail::enviarEmail(const RequisicaoEmail& email, bool copiaOculta) {
    if (!copiaOculta) {
        copiaOcultaEmAndamento = false;
        textoDaFalha_.clear();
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
bool EnvioEmail::validar(const RequisicaoEmail& email, qint64* porta) {
    if (!textoPresente(email.emailTo) || !textoPresente(email.emailFrom) ||
        !textoPresente(email.emailSenha) || !textoPresente(email.emailSmtp) ||
        !portaPresente(email.emailPorta, porta)) {
        informar(QStringLiteral("ERRO: ALGUNS DADOS ESTÃO INCOMPLETOS."));
        return false;
    }
    const QString motivoEndereco = motivoEnderecosInvalidos(email);
    if (!motivoEndereco.isEmpty()) {
        informar(QStringLiteral("ERRO: ENDEREÇO DE EMAIL INVÁLIDO (%1).").arg(motivoEndereco));
        return false;
    }
    return true;
}

// The MIME message with its size; nothing when it cannot be composed (the
// result line says why).
std::unique_ptr<MensagemEmail> EnvioEmail::compor(const RequisicaoEmail& email) {
    std::unique_ptr<MensagemEmail> mensagem;
    try {
        mensagem = comporMensagemEmail(email);
    } catch (const Erro& erro) {
        informar(QStringLiteral("ERRO: ") + erro.mensagem());
        return nullptr;
    }
    if (mensagem->tamanho() < 0) {
        informar(QStringLiteral("ERRO: Não foi possível ler os anexos da mensagem."));
        return nullptr;
    }
    return mensagem;
}

// The SMTP session: the login ladder, the envelope, blind copies as nested
// sends, DATA and QUIT.
bool EnvioEmail::entregar(const RequisicaoEmail& email, const MensagemEmail& mensagem, int porta,
                          bool copiaOculta) {
    platform::SmtpOptions opcoes;
    opcoes.host = email.emailSmtp;
    opcoes.port = porta > 0 && porta <= 65535 ? porta : -1;
    opcoes.user = email.emailFrom;
    opcoes.password = email.emailSenha;
    try {
        lerConfiguracaoSmtp(opcoes);
    } catch (const Erro& erro) {
        informar(QStringLiteral("ERRO: ") + erro.mensagem());
        return false;
    }
    const std::unique_ptr<platform::SmtpTransport> cliente =
        fabrica_ ? fabrica_(opcoes) : platform::createSmtpTransport(opcoes);

    if (const auto erro = subirLogin(*cliente)) {
        if (!erro->certificateError().isEmpty()) {
            rotear(QStringLiteral("ERRO: SMTP ERROR: Login: certificado do servidor recusado: ") +
                   erro->certificateError());
            return false;
        }
        return falhar(*erro, QStringLiteral("SMTP ERROR: Login:"));
    }
    if (!entregarEnvelope(*cliente, email, mensagem.tamanho()) ||
        !enviarCopiasOcultas(*cliente, email)) {
        return false;
    }
    const auto erroDados = tentar([&cliente, &mensagem] {
        cliente->data([&mensagem](platform::SmtpDataWriter& escritor) {
            return mensagem.gravar(
                [&escritor](const char* dados, qsizetype n) { return escritor.write(dados, n); });
        });
    });
    if (erroDados) {
        informar(QStringLiteral("ERRO: ") +
                 textoDeFalha(QStringLiteral("MailData erro."), *erroDados));
        return false;
    }
    if (const auto erro = tentar([&cliente] { cliente->logout(); })) {
        informar(textoDeFalha(QStringLiteral("SMTP ERROR: Logout:"), *erro));
        return false;
    }
    if (!copiaOculta) {
        gravarRetorno(QStringLiteral("OK: Email enviado com sucesso."));
    }
    return true;
}

// MAIL FROM and the recipients. A refused main recipient is tried once more
// in a new session under the alternative login name.
bool EnvioEmail::entregarEnvelope(platform::SmtpTransport& cliente, const RequisicaoEmail& email,
                                  qint64 tamanho) {
    if (const auto erro = tentar([&] { cliente.mailFrom(email.emailFrom, tamanho); })) {
        return falhar(*erro, QStringLiteral("SMTP ERROR: MailFrom:"));
    }
    if (tentar([&] { cliente.rcptTo(email.emailTo); })) {
        // Some servers want the login with "=" in place of "@". Whether the
        // old session ended politely does not matter: the new login says
        // whether the server is still there.
        tentar([&cliente] { cliente.logout(); });
        cliente.options().user = loginAlternativo(email.emailFrom);
        if (const auto erro = tentar([&cliente] { cliente.login(); })) {
            return falhar(*erro, QStringLiteral("SMTP ERROR: Login:"));
        }
        if (const auto erro = tentar([&] { cliente.mailFrom(email.emailFrom, tamanho); })) {
            return falhar(*erro, QStringLiteral("SMTP ERROR: MailFrom:"));
        }
        if (const auto erro = tentar([&] { cliente.rcptTo(email.emailTo); })) {
            return falhar(*erro, QStringLiteral("SMTP ERROR: MailTo:"));
        }
    }
    for (const QString& copia : camposDaLista(email.emailCC)) {
        if (const auto erro = tentar([&] { cliente.rcptTo(copia); })) {
            return falhar(*erro, QStringLiteral("SMTP ERROR: MailToCC:"));
        }
    }
    return true;
}

// Each blind copy is a nested send of its own (which writes no success
// line) while this session waits. A failed one ends this send, reported
// with this session's last reply.
bool EnvioEmail::enviarCopiasOcultas(platform::SmtpTransport& cliente,
                                     const RequisicaoEmail& email) {
    const QStringList copiasOcultas = camposDaLista(email.emailBCC);
    if (copiasOcultas.isEmpty()) {
        return true;
    }
    MarcaCopiaOculta marca;
    for (const QString& copiaOcultaPara : copiasOcultas) {
        RequisicaoEmail aninhado = email;
        aninhado.emailTo = copiaOcultaPara;
        aninhado.emailCC.clear();
        aninhado.emailBCC.clear();
        if (!enviarEmail(aninhado, true)) {
            rotear(QStringLiteral("ERRO: ") + textoDeFalha(QStringLiteral("SMTP ERROR: MailToBCC:"),
                                                           cliente.statusDescription(),
                                                           cliente.fullLastReply()));
            return false;
        }
    }
    return true;
}
