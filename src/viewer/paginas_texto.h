// A plain-text report laid out on pages and written as PDF: one monospaced
// face, long lines wrapped at blanks (a word longer than a line is broken),
// tabs at every eighth column, a form feed starts a new page. Pages go to
// the file as they are laid out, so memory does not grow with the report;
// the text stays extractable (fonts embedded with their Unicode map). Main
// thread (fonts).
#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <functional>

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

// Writes a rich-text document as PDF with the same paper and margins;
// false with *erro when the file cannot be written.
bool exportarDocumentoPdf(const QTextDocument& documento, const QString& caminho,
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

// Lays a rich-text document out on pages of opcoes' paper inside its
// margins (no margins of its own, no page numbers), so that printing it
// draws the pages it now counts (documento.pageCount()).
void paginarDocumento(QTextDocument& documento, const OpcoesPaginasTexto& opcoes);
