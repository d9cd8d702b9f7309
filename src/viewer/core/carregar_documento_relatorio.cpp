/*
 * Routes a report by its leading bytes: rich text is parsed into a document, anything else is
 * decoded to a string. The print copy is prepared on the raw bytes first and then takes the same
 * decision, except that rich text stays unparsed in rtf.
 */
#include "viewer/core/carregar_documento_relatorio.h"

#include "common/arquivos.h"
#include "common/texto_ansi.h"
#include "viewer/rtf/copia_impressao.h"
#include "viewer/rtf/rtf_reader.h"

DocumentoRelatorio carregarDocumentoRelatorio(const QByteArray& bytes) {
    DocumentoRelatorio documento;
    if (ehRichText(bytes)) {
        documento.rico = lerRtf(bytes);
    } else {
        documento.texto = decodificarTextoMarcado(bytes);
    }
    return documento;
}

DocumentoRelatorio carregarDocumentoRelatorio(const QString& caminho) {
    return carregarDocumentoRelatorio(lerArquivoInteiro(caminho));
}

DocumentoRelatorio carregarCopiaImpressao(const QString& caminho) {
    const QByteArray copia = prepararCopiaImpressao(lerArquivoInteiro(caminho));
    if (ehRichText(copia)) {
        DocumentoRelatorio documento;
        documento.rtf = copia;
        return documento;
    }
    return carregarDocumentoRelatorio(copia);
}
