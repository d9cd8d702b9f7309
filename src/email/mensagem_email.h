// The MIME message of one send, composed with GMime: a multipart/mixed root
// with the body as a quoted-printable text part and every attachment as a
// base64 part named after its file; From, To, CC, Subject, Date, Message-ID
// and, when asked, the two read-receipt headers. Attachments are read from
// their files only while the message is written, chunk by chunk. Built and
// used on the sender's worker thread. GMime is reached only here, in the
// e-mail module (modulo_email.h) the program loads when it first composes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "base/erros.h"
#include "email/requisicao_email.h"

// Receives bytes; returns false to make the write fail.
using DestinoBytes = std::function<bool(const char* dados, qsizetype tamanho)>;

// The message could not be composed (a body or attachment file unreadable,
// an address with a line break).
class ErroComposicaoEmail : public Erro {
  public:
    using Erro::Erro;
};

class MensagemEmail {
  public:
    virtual ~MensagemEmail() = default;

    // Size in bytes of the message as written (CR LF line ends); -1 when an
    // attachment cannot be read.
    virtual qint64 tamanho() const = 0;
    // Writes the message, CR LF line ends, into destino; false when writing
    // failed (destino refused or an attachment could not be read).
    virtual bool gravar(const DestinoBytes& destino) const = 0;
    // The whole message in memory (tests and small messages).
    virtual QByteArray emBytes() const = 0;
};

// Composes the message of campos (To = emailTo, CC = emailCC; BCC never
// appears). Throws ErroComposicaoEmail or ErroEntradaSaida, and
// platform::ErroModulo when the program cannot load the e-mail module.
std::unique_ptr<MensagemEmail> comporMensagemEmail(const RequisicaoEmail& campos);

// Bytes of n bytes in base64 as the message writes them: lines of 76
// characters, each ended by CR LF.
qint64 tamanhoBase64(qint64 n);
