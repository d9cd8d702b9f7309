/*
 * Parses the bytes of an e-mail with GMime and copies what a reader would see into a plain
 * MensagemLida. lerMensagem keeps the raw bytes first, then takes addresses, subject and header
 * names from the parsed message and hands the MIME tree to lerParte, which sorts its leaves into
 * body and attachments. Nothing in the result points into GMime memory, so the parser objects are
 * released before it returns. MensagemLida::cabecalho works apart from GMime, on the raw bytes.
 */
#include "mensagem_lida.h"

#include <gmime/gmime.h>

#include <mutex>

namespace {

QString texto(const char* valor) {
    return valor != nullptr ? QString::fromUtf8(valor) : QString();
}

// The address list stays the message's property and is not released here, while the written string
// belongs to the caller and is freed once copied. FALSE asks for the unencoded form, so accented
// names come out readable.
QString enderecos(GMimeMessage* mensagem, GMimeAddressType tipo) {
    InternetAddressList* lista = g_mime_message_get_addresses(mensagem, tipo);
    char* escrito = internet_address_list_to_string(lista, nullptr, FALSE);
    const QString resultado = texto(escrito);
    g_free(escrito);
    return resultado;
}

QByteArray conteudo(GMimePart* parte) {
    GMimeStream* memoria = g_mime_stream_mem_new();
    // Writing the wrapper to a stream undoes the transfer encoding, so base64 arrives here as the
    // original bytes.
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(parte), memoria);
    GByteArray* dados = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memoria));
    // The array belongs to the memory stream, so it is copied before the stream is released.
    const QByteArray bytes(reinterpret_cast<const char*>(dados->data), int(dados->len));
    g_object_unref(memoria);
    return bytes;
}

// Walks the tree depth first, so attachments are appended in message order. A leaf that is neither
// multipart nor an ordinary part, such as an embedded message, is passed over.
void lerParte(GMimeObject* objeto, MensagemLida& lida) {
    if (GMIME_IS_MULTIPART(objeto)) {
        GMimeMultipart* multi = GMIME_MULTIPART(objeto);
        for (int i = 0; i < g_mime_multipart_get_count(multi); ++i) {
            lerParte(g_mime_multipart_get_part(multi, i), lida);
        }
        return;
    }
    if (!GMIME_IS_PART(objeto)) {
        return;
    }
    GMimePart* parte = GMIME_PART(objeto);
    char* tipo = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(objeto));
    // Tested before the text check: an attached text/csv is also a text part and would otherwise
    // replace the body.
    if (g_mime_part_is_attachment(parte)) {
        lida.anexos.append({texto(g_mime_part_get_filename(parte)), texto(tipo), conteudo(parte)});
    } else if (GMIME_IS_TEXT_PART(objeto)) {
        // With several inline text parts the last one read wins, since each overwrites the body
        // fields.
        lida.temCorpo = true;
        char* corpo = g_mime_text_part_get_text(GMIME_TEXT_PART(objeto));
        lida.corpo = texto(corpo);
        g_free(corpo);
        lida.tipoCorpo = texto(g_mime_object_get_header(objeto, "Content-Type"));
        lida.codificacaoCorpo =
            texto(g_mime_object_get_header(objeto, "Content-Transfer-Encoding"));
    }
    g_free(tipo);
}

}  // namespace

QString MensagemLida::cabecalho(const QString& nome) const {
    const qsizetype inicio = bruto.indexOf("\r\n\r\n");
    for (const QByteArray& linha : bruto.left(inicio).split('\n')) {
        // Names match whatever their case, and the colon keeps "To" from matching "Topic:". The
        // value is read from that one line, so a folded header yields only its first line;
        // trimmed() drops the "\r" left by the split.
        if (linha.toLower().startsWith(nome.toLower().toUtf8() + ':')) {
            return QString::fromUtf8(linha.mid(nome.size() + 1).trimmed());
        }
    }
    return QString();
}

MensagemLida lerMensagem(const QByteArray& bytes) {
    static std::once_flag iniciada;
    std::call_once(iniciada, [] { g_mime_init(); });
    MensagemLida lida;
    lida.bruto = bytes;
    GMimeStream* fluxo = g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size()));
    GMimeParser* leitor = g_mime_parser_new_with_stream(fluxo);
    GMimeMessage* mensagem = g_mime_parser_construct_message(leitor, nullptr);
    // When GMime finds no message the result holds just the raw bytes, with the other fields at
    // their defaults.
    if (mensagem != nullptr) {
        lida.de = enderecos(mensagem, GMIME_ADDRESS_TYPE_FROM);
        lida.para = enderecos(mensagem, GMIME_ADDRESS_TYPE_TO);
        lida.copia = enderecos(mensagem, GMIME_ADDRESS_TYPE_CC);
        lida.assunto = texto(g_mime_message_get_subject(mensagem));
        GMimeHeaderList* lista = g_mime_object_get_header_list(GMIME_OBJECT(mensagem));
        for (int i = 0; i < g_mime_header_list_get_count(lista); ++i) {
            lida.cabecalhos.append(
                texto(g_mime_header_get_name(g_mime_header_list_get_header_at(lista, i))));
        }
        lida.confirmacao =
            texto(g_mime_object_get_header(GMIME_OBJECT(mensagem), "Disposition-Notification-To"));
        lida.recibo = texto(g_mime_object_get_header(GMIME_OBJECT(mensagem), "Read-Receipt-To"));
        lerParte(g_mime_message_get_mime_part(mensagem), lida);
        g_object_unref(mensagem);
    }
    g_object_unref(leitor);
    g_object_unref(fluxo);
    return lida;
}
