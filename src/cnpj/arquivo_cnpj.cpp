/*
 * Builds the labelled text in memory, encodes it once and hands the bytes to replaceFile, whose
 * failure becomes an ErroEntradaSaida carrying the reason.
 */
#include "cnpj/arquivo_cnpj.h"

#include "base/erros.h"
#include "common/arquivos_retorno.h"
#include "common/texto.h"
#include "common/texto_ansi.h"
#include "platform/replace_file.h"

QByteArray montarArquivoCnpj(const QStringList& valores, const QStringList& cnae2) {
    QString texto;
    for (int i = 0; i < kLinhasArquivoCnpj; ++i) {
        // value(i) gives an empty string past the end of the list, so a short or empty valores
        // still yields all sixteen labels.
        texto += QLatin1String(kRotulosArquivoCnpj[i]) + linhaDeResultado(valores.value(i)) +
                 QLatin1String(kFimDeLinha);
    }
    // Empty entries write nothing but keep their number.
    for (qsizetype k = 1; k <= cnae2.size(); ++k) {
        // k is the entry's position, not a count of lines written: with entries A, blank, B the
        // file holds CNAE SEC 1 and CNAE SEC 3.
        const QString& entrada = cnae2[k - 1];
        if (!aparado(entrada).isEmpty()) {
            texto += QStringLiteral("CNAE SEC %1     = ").arg(k) + linhaDeResultado(entrada) +
                     QLatin1String(kFimDeLinha);
        }
    }
    return codificarAnsi(texto);
}

void gravarArquivoCnpj(const QStringList& valores, const QStringList& cnae2) {
    QString motivo;
    if (!platform::replaceFile(kArquivoCnpj, montarArquivoCnpj(valores, cnae2), &motivo)) {
        throw ErroEntradaSaida(
            QStringLiteral("Erro de entrada/saída no arquivo %1: %2").arg(kArquivoCnpj, motivo));
    }
}
