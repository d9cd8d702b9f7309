// The MIME message of one send, composed with GMime: a multipart/mixed root
// with the body as a quoted-printable text part and every attachment as a
// base64 part named after its file; From, To, CC, Subject, Date, Message-ID
// and, when asked, the two read-receipt headers. Attachments are read from
// their files only while the message is written, chunk by chunk. Built and
// used on the sender's worker thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "base/erros.h"
#include "email/fluxo_destino.h"
#include "email/requisicao_email.h"

typedef struct _GMimeMessage GMimeMessage;
typedef struct _GMimeFormatOptions GMimeFormatOptions;
typedef struct _GMimePart GMimePart;
typedef struct _GMimeMultipart GMimeMultipart;

// The message could not be composed (a body or attachment file unreadable,
// an address with a line break).
class ErroComposicaoEmail : public Erro {
  public:
    using Erro::Erro;
};

class MensagemEmail {
  public:
    // Composes the message of campos (To = emailTo, CC = emailCC; BCC never appears).
    // Throws ErroComposicaoEmail or ErroEntradaSaida.
    explicit MensagemEmail(const RequisicaoEmail& campos);
    ~MensagemEmail();
    MensagemEmail(const MensagemEmail&) = delete;
    MensagemEmail& operator=(const MensagemEmail&) = delete;

    // Size in bytes of the message as written (CR LF line ends); -1 when an
    // attachment cannot be read.
    qint64 tamanho() const;
    // Writes the message, CR LF line ends, into destino; false when writing
    // failed (destino refused or an attachment could not be read).
    bool gravar(const DestinoBytes& destino) const;
    // The whole message in memory (tests and small messages).
    QByteArray emBytes() const;

  private:
    struct Anexo {
        GMimePart* parte;  // owned by the message
        qint64 bytes;      // size of the file when composed
    };
    void adicionarAnexo(GMimeMultipart* raiz, const QString& caminho);

    GMimeMessage* mensagem_ = nullptr;
    GMimeFormatOptions* formato_ = nullptr;
    QList<Anexo> anexos_;
};

// Bytes of n bytes in base64 as the message writes them: lines of 76
// characters, each ended by CR LF.
qint64 tamanhoBase64(qint64 n);

// True when the text holds a CR or LF (never allowed in an address).
bool temQuebraDeLinha(const QString& texto);
