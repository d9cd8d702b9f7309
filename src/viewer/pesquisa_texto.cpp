/*
 * Searches in at most two passes, first from the end of the selection and then from position 0.
 */
#include "viewer/pesquisa_texto.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

std::optional<TrechoTexto> acharAPartirDe(const QTextDocument& documento, const QString& valor,
                                          int posicao) {
    const QTextCursor achado = documento.find(valor, posicao);
    if (achado.isNull()) {
        return std::nullopt;
    }
    return TrechoTexto{achado.selectionStart(), achado.selectionEnd() - achado.selectionStart()};
}

}  // namespace

std::optional<TrechoTexto> acharPalavra(const QTextDocument& documento, const QString& valor,
                                        const TrechoTexto& selecao) {
    if (valor.isEmpty()) {
        return std::nullopt;
    }
    // Starting past the selection keeps a repeated search moving: a match at 10 of 4 characters
    // resumes at 14.
    const int inicio = selecao.tamanho > 0 ? selecao.inicio + selecao.tamanho : 0;
    if (auto achado = acharAPartirDe(documento, valor, inicio)) {
        return achado;
    }
    // From 0 the first pass already covered everything. The second pass can return the current
    // selection when it is the only match.
    return inicio > 0 ? acharAPartirDe(documento, valor, 0) : std::nullopt;
}
