// Reads rich text (RTF, as a Windows rich-edit control or a word processor
// writes it) into a QTextDocument: text in its code pages and Unicode,
// fonts, colours, character and paragraph formatting, line, tab and page
// breaks, simple tables and PNG/JPEG pictures. What it does not understand
// it leaves out. A long report can be read in slices, so that it is never
// held whole. The caller owns the document; any one thread at a time, on
// the thread that will use the document.
#pragma once

#include <QByteArray>
#include <QTextDocument>
#include <functional>
#include <memory>

#include "base/erros.h"

// Input that is not rich text, or rich text this reader refuses to read.
class ErroRtf : public Erro {
  public:
    using Erro::Erro;
};

// Bounds that keep a hostile file from exhausting the reader.
struct LimitesRtf {
    int profundidadeMaxima = 512;  // nested groups; deeper input is refused
    int colunasMaximas = 64;       // table columns; further cells are left out, marked
    int larguraMaximaTwips = 0;    // cells reaching past this are left out, marked; 0 no limit
    qint64 pixelsPorImagem = 40'000'000;      // a larger picture is left out
    qint64 pixelsPorDocumento = 200'000'000;  // pictures beyond this budget are left out
};

// Whether the bytes are rich text: they start with "{\rtf".
bool ehRichText(const QByteArray& conteudo);

// The document the rich text describes. Raises ErroRtf when the bytes are
// not rich text or nest groups deeper than the limit. A truncated file gives
// what was read up to its end.
std::unique_ptr<QTextDocument> lerRtf(const QByteArray& conteudo, const LimitesRtf& limites = {});

// One slice of a report read in slices: a document holding what follows
// the previous slice, up to a paragraph end or between the rows of a
// table; ultima for the one that ends the report. The slice is valid only
// during the call.
using EntregaFatiaRtf = std::function<void(QTextDocument& fatia, bool ultima)>;

// Reads like lerRtf and hands the document over in slices of about a
// thousand paragraphs or table rows (fewer for very large type), each as
// soon as it is complete, so memory holds one slice however long the
// report. Raises like lerRtf, and whatever entrega raises.
void lerRtfEmFatias(const QByteArray& conteudo, const EntregaFatiaRtf& entrega,
                    const LimitesRtf& limites = {});
