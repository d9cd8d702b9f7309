/*
 * Turns an e-mail request into a GMime message that can be measured, written or copied to memory.
 * The constructor builds the whole tree: body first, then attachments, then the headers; a failure
 * there throws and leaves no object behind. Attachment parts hold open file streams, whose content
 * is encoded when gravar writes the message. tamanho and emBytes both go through gravar with a
 * destination of their own, so the three agree on line ends and headers. GMime objects are
 * reference counted, and the helpers drop their own reference once the tree holds one.
 */
#include "email/mensagem_email.h"

#include <gmime/gmime.h>

#include <QFileInfo>
#include <QList>
#include <QMimeDatabase>
#include <mutex>

#include "common/texto.h"
#include "email/campos_email.h"
#include "email/fluxo_arquivo.h"
#include "email/fluxo_destino.h"
#include "email/ler_arquivo_texto.h"
#include "platform/local_path.h"

namespace {

// Owns one reference to mensagem_ and the format options, both released in the destructor; a copy
// would release them twice, hence the deleted copy operations.
class MensagemGmime final : public MensagemEmail {
  public:
    explicit MensagemGmime(const RequisicaoEmail& campos);
    ~MensagemGmime() override;
    MensagemGmime(const MensagemGmime&) = delete;
    MensagemGmime& operator=(const MensagemGmime&) = delete;

    qint64 tamanho() const override;
    bool gravar(const DestinoBytes& destino) const override;
    QByteArray emBytes() const override;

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

void iniciarGmime() {
    // The flag is static, so GMime is initialised once per process, by whichever thread composes
    // first; later callers return at once.
    static std::once_flag iniciada;
    std::call_once(iniciada, [] { g_mime_init(); });
}

// Owns one GObject reference.
template <typename T>
struct Referencia {
    T* objeto;
    explicit Referencia(T* o) : objeto(o) {}
    ~Referencia() {
        if (objeto != nullptr) {
            g_object_unref(objeto);
        }
    }
    Referencia(const Referencia&) = delete;
    Referencia& operator=(const Referencia&) = delete;
};

// Body text as lines joined by LF: a lone CR ("|" after quebraLinhas), CR LF
// and LF all end a line; the writer turns them into CR LF.
QByteArray textoDoCorpo(QString texto) {
    // CR LF has to go first: replacing the lone CR before it would turn each CR LF into two line
    // ends. "a\r\nb\rc" becomes "a\nb\nc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto.toUtf8();
}

// The body field is either a path or the text itself. When it names an existing file, the file's
// text is used and does not pass through quebraLinhas, so a "|" inside it stays. A read error
// leaves as ErroEntradaSaida through the constructor.
QString textoDoCorpoDe(const QString& corpo) {
    const QString caminho = platform::localPath(corpo);
    if (QFileInfo(caminho).isFile()) {
        return lerArquivoTexto(caminho);
    }
    return quebraLinhas(corpo);
}

void adicionarCorpo(GMimeMultipart* raiz, const QString& corpo) {
    Referencia<GMimeTextPart> parte(g_mime_text_part_new_with_subtype("plain"));
    // GMime picks the smallest charset that holds the text.
    g_mime_text_part_set_text(parte.objeto, textoDoCorpo(textoDoCorpoDe(corpo)).constData());
    g_mime_part_set_content_encoding(GMIME_PART(parte.objeto),
                                     GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    // "inline" lets mail readers show the text as the message instead of listing it as a file.
    g_mime_object_set_disposition(GMIME_OBJECT(parte.objeto), "inline");
    g_mime_multipart_add(raiz, GMIME_OBJECT(parte.objeto));
}

// Opens the file now, so an unreadable attachment fails while composing, before any byte of the
// message is written. The wrapper keeps the stream open for later writes.
void MensagemGmime::adicionarAnexo(GMimeMultipart* raiz, const QString& caminho) {
    QString motivo;
    Referencia<GMimeStream> arquivo(criarFluxoArquivo(caminho, &motivo));
    if (arquivo.objeto == nullptr) {
        throw ErroComposicaoEmail(
            QStringLiteral("Não foi possível ler o anexo %1: %2").arg(caminho, motivo));
    }
    Referencia<GMimeDataWrapper> conteudo(
        g_mime_data_wrapper_new_with_stream(arquivo.objeto, GMIME_CONTENT_ENCODING_DEFAULT));
    // The type comes from the file name alone, without looking at the content; an unknown
    // extension gives application/octet-stream. GMime wants the two halves apart:
    // "application/pdf" is passed as "application" and "pdf".
    const QString tipo =
        QMimeDatabase().mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name();
    Referencia<GMimePart> parte(g_mime_part_new_with_type(
        tipo.section(u'/', 0, 0).toUtf8().constData(), tipo.section(u'/', 1).toUtf8().constData()));
    g_mime_part_set_content(parte.objeto, conteudo.objeto);
    g_mime_part_set_content_encoding(parte.objeto, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(parte.objeto), "attachment");
    g_mime_part_set_filename(parte.objeto, QFileInfo(caminho).fileName().toUtf8().constData());
    g_mime_multipart_add(raiz, GMIME_OBJECT(parte.objeto));
    // The pointer stays valid after parte lets go, because the multipart took its own reference.
    // The length is noted here for tamanho, which never reads the file.
    anexos_.append({parte.objeto, g_mime_stream_length(arquivo.objeto)});
}

// Adds the address text to a header list: parsed when it reads as
// addresses ("Nome <a@b>", "a@b"), else taken as one address as it stands.
void adicionarEndereco(GMimeMessage* mensagem, GMimeAddressType tipo, const QString& texto) {
    // Refused before parsing, so no address with a line break gets into a header.
    if (temQuebraDeLinha(texto)) {
        throw ErroComposicaoEmail(
            QStringLiteral("ENDEREÇO DE EMAIL INVÁLIDO (contém quebra de linha)."));
    }
    // The list belongs to the message, so it is not wrapped in Referencia; the parsed list and the
    // single mailbox are ours and are.
    InternetAddressList* lista = g_mime_message_get_addresses(mensagem, tipo);
    const QByteArray bytes = texto.toUtf8();
    Referencia<InternetAddressList> lidos(internet_address_list_parse(nullptr, bytes.constData()));
    if (lidos.objeto != nullptr && internet_address_list_length(lidos.objeto) > 0) {
        internet_address_list_append(lista, lidos.objeto);
        return;
    }
    Referencia<InternetAddress> endereco(internet_address_mailbox_new(nullptr, bytes.constData()));
    internet_address_list_add(lista, endereco.objeto);
}

QString dominioDe(const QString& endereco) {
    const QString dominio = endereco.section(u'@', -1).remove(u'>').trimmed();
    return endereco.contains(u'@') && !dominio.isEmpty() ? dominio : QStringLiteral("localhost");
}

MensagemGmime::MensagemGmime(const RequisicaoEmail& campos) {
    iniciarGmime();
    mensagem_ = g_mime_message_new(TRUE);
    formato_ = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(formato_, GMIME_NEWLINE_FORMAT_DOS);

    Referencia<GMimeMultipart> raiz(g_mime_multipart_new_with_subtype("mixed"));
    // The message takes its own reference to the same multipart, so parts added to raiz below
    // still end up in it.
    g_mime_message_set_mime_part(mensagem_, GMIME_OBJECT(raiz.objeto));
    try {
        if (!campos.emailMsg.isEmpty()) {
            adicionarCorpo(raiz.objeto, campos.emailMsg);
        }
        for (const QString& anexo : camposDaLista(campos.nome_arq)) {
            const QString caminho = platform::localPath(anexo);
            // An entry that is not an existing file is passed over without an error; one that
            // exists but cannot be opened throws in adicionarAnexo.
            if (QFileInfo(caminho).isFile()) {
                adicionarAnexo(raiz.objeto, caminho);
            }
        }
        adicionarEndereco(mensagem_, GMIME_ADDRESS_TYPE_TO, campos.emailTo);
        for (const QString& copia : camposDaLista(campos.emailCC)) {
            adicionarEndereco(mensagem_, GMIME_ADDRESS_TYPE_CC, copia);
        }
        adicionarEndereco(mensagem_, GMIME_ADDRESS_TYPE_FROM, campos.emailFrom);
        // Line breaks in the subject are written as encoded words, never raw.
        g_mime_message_set_subject(mensagem_, campos.emailTitulo.toUtf8().constData(), nullptr);
        // Both headers take emailFrom as raw text. It has already passed the line-break check in
        // adicionarEndereco above, so this block has to stay after the From address.
        if (maiusculasAscii(campos.confirmaLeitura) == QLatin1String("S")) {
            const QByteArray remetente = campos.emailFrom.toUtf8();
            g_mime_object_append_header(GMIME_OBJECT(mensagem_), "Disposition-Notification-To",
                                        remetente.constData(), nullptr);
            g_mime_object_append_header(GMIME_OBJECT(mensagem_), "Read-Receipt-To",
                                        remetente.constData(), nullptr);
        }
        GDateTime* agora = g_date_time_new_now_local();
        g_mime_message_set_date(mensagem_, agora);
        g_date_time_unref(agora);
        char* identificador =
            g_mime_utils_generate_message_id(dominioDe(campos.emailFrom).toUtf8().constData());
        g_mime_message_set_message_id(mensagem_, identificador);
        g_free(identificador);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so both objects are released
        // here before the exception goes on.
        g_object_unref(mensagem_);
        g_mime_format_options_free(formato_);
        throw;
    }
}

MensagemGmime::~MensagemGmime() {
    g_object_unref(mensagem_);
    g_mime_format_options_free(formato_);
}

bool MensagemGmime::gravar(const DestinoBytes& destino) const {
    // The stream keeps a pointer to destino, which outlives it because the stream ends with this
    // call.
    Referencia<GMimeStream> fluxo(criarFluxoDestino(&destino));
    const ssize_t escritos =
        g_mime_object_write_to_stream(GMIME_OBJECT(mensagem_), formato_, fluxo.objeto);
    // The flush belongs to the result: bytes still held back could be refused there, after the
    // write itself succeeded.
    return escritos >= 0 && g_mime_stream_flush(fluxo.objeto) == 0;
}

}  // namespace

qint64 tamanhoBase64(qint64 n) {
    // Both divisions round up. For 100 bytes: 102 / 3 = 34 groups, 136 characters, (136 + 75) / 76
    // = 2 lines, so 136 + 4 = 140 bytes. For 0 bytes the result is 0.
    const qint64 caracteres = (n + 2) / 3 * 4;
    const qint64 linhas = (caracteres + 75) / 76;
    return caracteres + 2 * linhas;
}

namespace {

// The size without encoding the attachments twice: the message is written
// with empty attachments and their encoded sizes are added.
qint64 MensagemGmime::tamanho() const {
    qint64 total = 0;
    const DestinoBytes contar = [&total](const char*, qsizetype n) {
        total += n;
        return true;
    };
    // One empty stream stands in for the content of all attachments while the rest is counted;
    // their headers and boundaries are still written and so included.
    Referencia<GMimeStream> vazio(g_mime_stream_mem_new());
    Referencia<GMimeDataWrapper> semConteudo(
        g_mime_data_wrapper_new_with_stream(vazio.objeto, GMIME_CONTENT_ENCODING_DEFAULT));
    QList<GMimeDataWrapper*> conteudos;
    for (const Anexo& anexo : anexos_) {
        GMimeDataWrapper* conteudo = g_mime_part_get_content(anexo.parte);
        // The extra reference keeps the real content alive while the part holds the empty one;
        // without it the swap could free the file stream. The parts are changed during this const
        // method, so the same message must not be written from elsewhere meanwhile.
        g_object_ref(conteudo);
        conteudos.append(conteudo);
        g_mime_part_set_content(anexo.parte, semConteudo.objeto);
    }
    const bool ok = gravar(contar);
    for (qsizetype i = 0; i < anexos_.size(); ++i) {
        // The contents go back even when the count failed, otherwise a later gravar would send
        // empty attachments.
        g_mime_part_set_content(anexos_[i].parte, conteudos[i]);
        g_object_unref(conteudos[i]);
        total += tamanhoBase64(anexos_[i].bytes);
    }
    return ok ? total : -1;
}

QByteArray MensagemGmime::emBytes() const {
    QByteArray bytes;
    const DestinoBytes juntar = [&bytes](const char* dados, qsizetype n) {
        bytes.append(dados, n);
        return true;
    };
    gravar(juntar);
    return bytes;
}

}  // namespace

std::unique_ptr<MensagemEmail> comporMensagemEmail(const RequisicaoEmail& campos) {
    return std::make_unique<MensagemGmime>(campos);
}
