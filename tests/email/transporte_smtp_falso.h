// An in-memory SMTP server and transport for unit tests of the e-mail
// sender: the server says which security it speaks and what it refuses,
// every session step is recorded, and the messages handed over are kept.
// Each send (a blind copy's nested send too) gets a transport of its own
// over the same server. One test, one thread.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

#include "email/envio_email.h"
#include "platform/smtp/enhanced_status.h"
#include "platform/smtp/smtp_data_writer.h"
#include "platform/smtp/smtp_transport.h"

struct ServidorSmtpFalso {
    enum class Seguranca {
        StartTls,      // plain greeting that offers STARTTLS
        TlsImplicito,  // TLS from the first byte (a plain hello gets no greeting)
        SemTls,        // offers no TLS at all
    };
    struct Mensagem {
        QString remetente;
        QStringList destinatarios;
        QByteArray bytes;  // as written into DATA, dot-stuffed, with the final "."
    };

    Seguranca seguranca = Seguranca::StartTls;
    bool certificadoRecusado = false;  // the TLS handshake fails on the certificate
    int conexoesPerdidas = 0;          // the first logins fail below SMTP
    QSet<QString> loginsSemPermissao;  // every RCPT of a session under these is refused
    QSet<QString> destinatariosRecusados;
    bool recusarDados = false;
    bool recusarQuit = false;
    // Called when a message is accepted, before the transport returns.
    std::function<void()> aoAceitarMensagem;

    // "LOGIN tls=<0|1> starttls=<0|1> <user>", "MAIL <a>", "RCPT <a>", "DATA",
    // "QUIT", in the order they came, over every session.
    QStringList passos;
    QList<Mensagem> mensagens;
};

class TransporteSmtpFalso : public platform::SmtpTransport {
  public:
    TransporteSmtpFalso(ServidorSmtpFalso& servidor, platform::SmtpOptions opcoes)
        : servidor_(servidor), opcoes_(std::move(opcoes)) {}

    platform::SmtpOptions& options() override { return opcoes_; }

    void login() override {
        servidor_.passos.append(QStringLiteral("LOGIN tls=%1 starttls=%2 %3")
                                    .arg(int(opcoes_.implicitTls))
                                    .arg(int(opcoes_.startTls))
                                    .arg(opcoes_.user));
        conectado_ = false;
        ultimaResposta_.clear();
        if (servidor_.conexoesPerdidas > 0) {
            --servidor_.conexoesPerdidas;
            falharAbaixo(QStringLiteral("Connection refused"));
        }
        using S = ServidorSmtpFalso::Seguranca;
        const bool tls =
            opcoes_.implicitTls || (servidor_.seguranca == S::StartTls && opcoes_.startTls);
        if (opcoes_.implicitTls != (servidor_.seguranca == S::TlsImplicito)) {
            falharAbaixo(opcoes_.implicitTls
                             ? QStringLiteral("The TLS/SSL connection has been closed")
                             : QStringLiteral("Socket operation timed out"));
        }
        if (servidor_.seguranca == S::StartTls && !opcoes_.implicitTls && !opcoes_.startTls) {
            ultimaResposta_ = QStringLiteral("o servidor oferece STARTTLS: login sem TLS recusado");
            throw platform::ErroSmtp(ultimaResposta_, ultimaResposta_, statusDescription());
        }
        if (tls && servidor_.certificadoRecusado) {
            throw platform::ErroSmtp(
                QStringLiteral("handshake"), QString(), platform::describeEnhancedStatus(QString()),
                QStringLiteral("The certificate is self-signed, and untrusted"));
        }
        conectado_ = true;
        usuario_ = opcoes_.user;
        responder(QStringLiteral("235 2.7.0 Authentication successful"));
    }

    void mailFrom(const QString& endereco, qint64) override {
        passo(QStringLiteral("MAIL ") + endereco);
        mensagem_ = {endereco, {}, {}};
        responder(QStringLiteral("250 2.1.0 Ok"));
    }

    void rcptTo(const QString& endereco) override {
        passo(QStringLiteral("RCPT ") + endereco);
        if (servidor_.loginsSemPermissao.contains(usuario_)) {
            recusar(QStringLiteral("550 5.7.1 Relaying denied"));
        }
        if (servidor_.destinatariosRecusados.contains(endereco)) {
            recusar(QStringLiteral("550 5.1.1 User unknown"));
        }
        mensagem_.destinatarios.append(endereco);
        responder(QStringLiteral("250 2.1.5 Ok"));
    }

    void data(const std::function<bool(platform::SmtpDataWriter&)>& gravar) override {
        passo(QStringLiteral("DATA"));
        if (servidor_.recusarDados) {
            recusar(QStringLiteral("554 5.6.0 Message rejected"));
        }
        QBuffer buffer(&mensagem_.bytes);
        buffer.open(QIODevice::WriteOnly);
        platform::SmtpDataWriter escritor(buffer, 1000);
        if (!gravar(escritor) || !escritor.finish()) {
            ultimaResposta_.clear();
            conectado_ = false;
            falharAbaixo(QStringLiteral("message could not be written"));
        }
        servidor_.mensagens.append(mensagem_);
        if (servidor_.aoAceitarMensagem) {
            servidor_.aoAceitarMensagem();
        }
        responder(QStringLiteral("250 2.0.0 Ok: queued"));
    }

    void logout() override {
        passo(QStringLiteral("QUIT"));
        conectado_ = false;
        if (servidor_.recusarQuit) {
            recusar(QStringLiteral("421 4.4.2 Bye anyway"));
        }
        responder(QStringLiteral("221 2.0.0 Bye"));
    }

    void disconnect() override { conectado_ = false; }

    QString fullLastReply() const override { return ultimaResposta_; }
    QString statusDescription() const override {
        return platform::describeEnhancedStatus(ultimaResposta_);
    }

  private:
    void passo(const QString& texto) {
        servidor_.passos.append(texto);
        if (!conectado_) {
            ultimaResposta_.clear();
            falharAbaixo(QStringLiteral("not connected"));
        }
    }
    void responder(const QString& resposta) { ultimaResposta_ = resposta; }
    [[noreturn]] void recusar(const QString& resposta) {
        ultimaResposta_ = resposta;
        throw platform::ErroSmtp(resposta, resposta, statusDescription());
    }
    [[noreturn]] void falharAbaixo(const QString& motivo) {
        throw platform::ErroSmtp(motivo, ultimaResposta_, statusDescription());
    }

    ServidorSmtpFalso& servidor_;
    platform::SmtpOptions opcoes_;
    bool conectado_ = false;
    QString usuario_;
    QString ultimaResposta_;
    ServidorSmtpFalso::Mensagem mensagem_;
};

// A sender whose every send, nested ones included, talks to servidor.
inline EnvioEmail::FabricaTransporte fabricaFalsa(ServidorSmtpFalso& servidor) {
    return [&servidor](const platform::SmtpOptions& opcoes) {
        return std::make_unique<TransporteSmtpFalso>(servidor, opcoes);
    };
}
