// Reads rich text (RTF, as a Windows rich-edit control or a word processor
// writes it) into a QTextDocument: text in its code pages and Unicode,
// fonts, colours, character and paragraph formatting, line, tab and page
// breaks, simple tables and PNG/JPEG pictures. What it does not understand
// it leaves out. The caller owns the document; any one thread at a time, on
// the thread that will use the document.
#pragma once

#include <QByteArray>
#include <QTextDocument>
#include <memory>

#include "base/erros.h"

// Input that is not rich text, or rich text this reader refuses to read.
class ErroRtf : public Erro {
  public:
    using Erro::Erro;
};

// Bounds that keep a hostile file from exhausting the reader.
struct LimitesRtf {
    int profundidadeMaxima = 512;             // nested groups; deeper input is refused
    int colunasMaximas = 64;                  // table columns; further cells join the last
    qint64 pixelsPorImagem = 40'000'000;      // a larger picture is left out
    qint64 pixelsPorDocumento = 200'000'000;  // pictures beyond this budget are left out
};

// Whether the bytes are rich text: they start with "{\rtf".
bool ehRichText(const QByteArray& conteudo);

// The document the rich text describes. Raises ErroRtf when the bytes are
// not rich text or nest groups deeper than the limit. A truncated file gives
// what was read up to its end.
std::unique_ptr<QTextDocument> lerRtf(const QByteArray& conteudo, const LimitesRtf& limites = {});
