// The PDF search panel gtPDFSearchPanel1, docked at the left of the viewer:
// a search box, the list of hits and a line saying how the search goes.
// Enter in the box searches the document (hits are listed as they are
// found; each entry shows its page and a few words around the hit, the hit
// in bold); Enter again with the same text chooses the next hit. Choosing
// an entry tells the window which hit to show. White, at least 262 x 160.
// Owned by the viewer window; main thread.
#pragma once

#include <QDockWidget>

#include "viewer/pesquisa_pdf.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPdfDocument;

class PainelPesquisaPdf : public QDockWidget {
    Q_OBJECT

  public:
    explicit PainelPesquisaPdf(QWidget* parent = nullptr);

    void setDocumento(QPdfDocument* documento);
    // Shows and enables the panel with the focus in its search box.
    void abrir();
    // Stops a search in progress, drops its hits, hides and disables the panel.
    void fechar();

  Q_SIGNALS:
    // A new search began: the hits shown so far are gone.
    void pesquisaIniciada();
    void achadosEncontrados(const QList<AchadoPdf>& achados);
    // The entry at indice (in the order found) was chosen; -1 for none.
    void achadoEscolhido(int indice);

  private:
    void pesquisar();
    void acrescentar(const QList<AchadoPdf>& achados);
    void mostrarAndamento();

    QPdfDocument* documento_ = nullptr;
    QLineEdit* edtPesquisaPdf = nullptr;
    QListWidget* lstResultadosPdf = nullptr;
    QLabel* lblResultadosPdf = nullptr;
    PesquisaPdf pesquisa_;
    QString pesquisado_;  // the text of the last search
};
