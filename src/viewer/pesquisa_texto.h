// The text view's search: the next occurrence of a text after the current
// selection (from the start of the document when nothing is selected),
// letter case ignored, anywhere inside words, wrapping around to the start
// once. Works on the view's QTextDocument without any widget; main thread.
#pragma once

#include <QString>
#include <optional>

class QTextDocument;

struct TrechoTexto {
    int inicio = 0;   // position of the first character
    int tamanho = 0;  // characters
};

// The match to select, or nothing when valor occurs nowhere (or is empty).
std::optional<TrechoTexto> acharPalavra(const QTextDocument& documento, const QString& valor,
                                        const TrechoTexto& selecao);
