// Helpers of the engine tests (the test entry provides the QApplication):
// templates from inline XML, datasets made in one call, the text of a page of
// the page model and of a PDF read back with pdftotext.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "engine/connections.h"
#include "engine/dataset.h"
#include "engine/page_model.h"
#include "engine/template_model.h"

namespace teste {

// A template from the body of <report> (page and bands).
engine::Template modelo(const QString& corpo);
// A template file holding the same.
QByteArray xmlModelo(const QString& corpo);

// A dataset of text fields (name:width, width 0 = unlimited) with records.
engine::Dataset dados(const QString& nome, const QStringList& campos,
                      const std::vector<QStringList>& registros);

// Texts of a page of the page model in drawing order (page variables
// replaced), one per item.
QStringList textos(const engine::Document& documento, int pagina);
// The items of a page whose text is texto.
std::vector<engine::PageItem> itensComTexto(const engine::Document& documento, int pagina,
                                            const QString& texto);

// Output of `pdftotext -layout` for the PDF at caminho; one string per page.
QStringList textoPdf(const QString& caminho);
// Exit status and output of a command.
struct Saida {
    int status = -1;
    QString texto;
};
Saida executar(const QString& programa, const QStringList& argumentos);

}  // namespace teste
