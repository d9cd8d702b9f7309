/*
 * Decodes a report's bytes to text, whether they come from memory or from a file, and separately
 * rewrites one marker sequence in a report's raw bytes for the print copy.
 */
#include "viewer/carregar_documento_relatorio.h"

#include "common/arquivos.h"
#include "common/texto_ansi.h"

bool ehTextoRico(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

DocumentoRelatorio carregarDocumentoRelatorio(const QByteArray& bytes) {
    DocumentoRelatorio documento;
    // Until the rich-text reader joins, rich text reads as its source text.
    documento.texto = decodificarTextoMarcado(bytes);
    return documento;
}

DocumentoRelatorio carregarDocumentoRelatorio(const QString& caminho) {
    return carregarDocumentoRelatorio(lerArquivoInteiro(caminho));
}

QByteArray bytesCopiaImpressao(QByteArray bytes) {
    static const QByteArray marca = QByteArrayLiteral("\\fs4 \\fs23 ");
    static const QByteArray alfa = QByteArrayLiteral("\\uc1\\u945*");
    QByteArray resultado;
    qsizetype inicio = 0;
    for (qsizetype i = bytes.indexOf('\\'); i >= 0 && i + marca.size() <= bytes.size();
         i = bytes.indexOf('\\', i)) {
        if (QByteArrayView(bytes).sliced(i, marca.size()).compare(marca, Qt::CaseInsensitive) ==
            0) {
            resultado += QByteArrayView(bytes).sliced(inicio, i - inicio);
            resultado += alfa;
            i += marca.size();
            inicio = i;
        } else {
            ++i;
        }
    }
    // A match moves inicio past the marker, so zero means none was found and the input can be
    // returned as it is.
    if (inicio == 0) {
        return bytes;
    }
    resultado += QByteArrayView(bytes).sliced(inicio);
    return resultado;
}
