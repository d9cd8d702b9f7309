// A text report laid out on pages and written as PDF or drawn on a printer.
// Plain text (paginas_texto.cpp): one monospaced face, long lines wrapped
// at blanks (a word longer than a line is broken), tabs at every eighth
// column, a form feed starts a new page; pages go out as they are laid
// out. Rich text (paginas_texto_rico.cpp): read in slices, each slice laid
// out on the pages inside the margins and drawn as soon as it is laid out,
// the next one going on below it on the same sheet. Either way memory does
// not grow with the report and the text stays extractable. Main thread
// (fonts, painters).
#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QTextDocument;

namespace engine {
struct Document;
struct Page;
}  // namespace engine

struct OpcoesPaginasTexto {
    QSizeF papelMm{210.0, 297.0};                   // paper in millimetres; default A4 portrait
    QMarginsF margensMm{4.0, 5.0, 0.0, 0.0};        // left, top, right, bottom in millimetres
    QString fonte = QStringLiteral("Courier New");  // Windows family (mapped like templates)
    double tamanhoPontos = 12.0;                    // 16 pixels on a 96-dpi screen
    QString titulo;                                 // document information; may be empty
};

// Writes texto as PDF to caminho (replaced only when complete). Returns the
// page count, or -1 with *erro saying why when the file cannot be written.
int exportarTextoPdf(const QString& texto, const QString& caminho, const OpcoesPaginasTexto& opcoes,
                     QString* erro);

// The next part of a text read in parts, in *parte; false at the end. May
// throw; exportarTextoPdf lets it through.
using ParteTexto = std::function<bool(QString* parte)>;

// The same for a text read in parts, laid out as they come (a line may run
// over from one part into the next), so that only a part is held at a time.
int exportarTextoPdf(const ParteTexto& proximaParte, const QString& caminho,
                     const OpcoesPaginasTexto& opcoes, QString* erro);

// The number of pages exportarTextoPdf would write.
int contarPaginasTexto(const QString& texto, const OpcoesPaginasTexto& opcoes);

// One laid-out page of a plain report: the document it belongs to (paper,
// text styles), the page and its number (1-based).
using EntregaPaginaTexto =
    std::function<void(const engine::Document&, const engine::Page&, int numero)>;

// Lays texto out exactly as exportarTextoPdf does and hands every page over
// as it is finished (a printer draws them); returns the page count.
int paginarTexto(const QString& texto, const OpcoesPaginasTexto& opcoes,
                 const EntregaPaginaTexto& entrega);

// Where a laid-out page of rich text goes: a painter on a new sheet for
// page numero (1-based), on a device whose width and height are the area
// inside the margins; nullptr when that page is not drawn (it still counts).
using FolhaTextoRico = std::function<QPainter*(int numero)>;

// Lays the rich text rtf out on pages of opcoes' paper inside its margins
// (no page numbers) and hands every page to folha; returns the page count.
// Table cells reaching past the margins are left out, marked (LimitesRtf).
// Throws ErroRtf when the rich text is refused or holds a part taller than
// a layout can place (a table whose rows reach beyond some 30 million
// pixels); whatever folha throws.
int paginarTextoRico(const QByteArray& rtf, const OpcoesPaginasTexto& opcoes,
                     const FolhaTextoRico& folha);

// The number of pages paginarTextoRico lays rtf out on; throws like it.
int contarPaginasTextoRico(const QByteArray& rtf, const OpcoesPaginasTexto& opcoes);

// Writes rtf as PDF to caminho (replaced only when complete); false with
// *erro when it cannot be laid out or the file cannot be written.
bool exportarTextoRicoPdf(const QByteArray& rtf, const QString& caminho,
                          const OpcoesPaginasTexto& opcoes, QString* erro);

// Writes a rich-text document already read (the text view's) as PDF the
// same way, slice by slice; false with *erro like exportarTextoRicoPdf.
bool exportarDocumentoPdf(const QTextDocument& documento, const QString& caminho,
                          const OpcoesPaginasTexto& opcoes, QString* erro);
