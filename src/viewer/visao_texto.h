// The viewer's text view redtRelatorio: a read-only QTextEdit in Courier
// New 16 px at 100 % that knows its zoom. Zooming keeps the caret's line
// where it is in the view (or, with the caret scrolled out of view, the
// line at the top), so a line found by a search stays in sight. Its
// unattended state gives zoom, sel, line, column and the lines in view.
// Owned by the viewer window; main thread.
#pragma once

#include <QTextEdit>

#include "platform/unattended_state.h"

class VisaoTexto : public QTextEdit, public platform::UnattendedState {
    Q_OBJECT

  public:
    explicit VisaoTexto(QWidget* parent = nullptr);

    int zoom() const { return zoom_; }  // percent
    void setZoom(int percentual);
    // The document now shown is a rich-text report whose own font sizes
    // follow the zoom too; call after every setDocument.
    void setTextoRico(bool rico);

    // Lines (from 1) at the top and at the bottom of the view, even partly shown.
    int primeiraLinhaVisivel() const;
    int ultimaLinhaVisivel() const;

    void addUnattendedState(platform::StateFields& fields) const override;

  private:
    struct Ancora {
        QTextCursor cursor;    // the line kept in place
        int yNaVisao = 0;      // its top, in viewport pixels
        int xNaVisao = 0;      // the caret's left, in viewport pixels
        bool doCursor = true;  // the caret's line (else the top line)
    };

    void aplicarZoom();
    Ancora ancoraAtual() const;
    void restaurar(const Ancora& ancora, int zoomAnterior);
    void rolarPara(QScrollBar* barra, int valor);

    int zoom_ = 100;
    bool rico_ = false;
};
