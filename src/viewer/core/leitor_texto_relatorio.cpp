/*
 * Reads a plain report in parts and returns each one prepared for printing and decoded. The
 * constructor reads the first part and uses it to recognise rich text and to choose the decoding:
 * a byte-order mark, a one-byte table, or the whole file at once. proximaParte then hands out that
 * stored part before it reads on.
 */
#include "viewer/core/leitor_texto_relatorio.h"

#include "base/erros.h"
#include "common/texto_ansi.h"
#include "viewer/rtf/rtf_reader.h"

namespace {

constexpr qint64 kTamanhoParte = 256 * 1024;

struct MarcaUnicode {
    QByteArrayView marca;
    QStringConverter::Encoding codificacao;
};

constexpr MarcaUnicode kMarcasUnicode[] = {
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
};

}  // namespace

LeitorTextoRelatorio::LeitorTextoRelatorio(const QString& caminho)
    : caminho_(caminho), arquivo_(caminho) {
    if (!arquivo_.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                   .arg(caminho_, arquivo_.errorString()));
    }
    primeira_ = lerBytes();
    richText_ = ehRichText(primeira_);
    for (const MarcaUnicode& marca : kMarcasUnicode) {
        if (primeira_.startsWith(marca.marca)) {
            decodificador_.emplace(marca.codificacao);
            // The mark is not part of the text. Returning here leaves tabela_ null, as the decoder
            // takes precedence.
            primeira_.remove(0, marca.marca.size());
            return;
        }
    }
    tabela_ = tabelaAnsiDeUmByte();
    if (tabela_ == nullptr && !richText_) {
        // A code page of several bytes a character is decoded whole.
        primeira_ += arquivo_.readAll();
    }
}

QByteArray LeitorTextoRelatorio::lerBytes() {
    QByteArray bytes = arquivo_.read(kTamanhoParte);
    if (arquivo_.error() != QFileDevice::NoError) {
        throw ErroEntradaSaida(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                   .arg(caminho_, arquivo_.errorString()));
    }
    return bytes;
}

QString LeitorTextoRelatorio::decodificar(QByteArrayView bytes) {
    if (decodificador_) {
        // The decoder is kept across parts because it remembers a sequence cut at the end of one
        // and completes it with the next.
        return decodificador_->decode(bytes);
    }
    if (tabela_ != nullptr) {
        // One byte gives exactly one UTF-16 unit, so the loop fills the whole uninitialized
        // string.
        QString texto(bytes.size(), Qt::Uninitialized);
        auto* destino = reinterpret_cast<char16_t*>(texto.data());
        for (const char c : bytes) {
            *destino++ = (*tabela_)[static_cast<unsigned char>(c)];
        }
        return texto;
    }
    return decodificarAnsi(bytes);
}

bool LeitorTextoRelatorio::proximaParte(QString* parte) {
    if (richText_ || fim_) {
        return false;
    }
    const QByteArray bytes = primeiraPendente_ ? std::exchange(primeira_, {}) : lerBytes();
    primeiraPendente_ = false;
    // Must follow the read, since preparar is told whether this part is the last. An empty file
    // still yields one empty part before the end is reported.
    fim_ = arquivo_.atEnd();
    *parte = decodificar(copia_.preparar(bytes, fim_));
    return true;
}
