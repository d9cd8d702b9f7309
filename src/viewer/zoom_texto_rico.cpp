#include "viewer/zoom_texto_rico.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The point size a fragment had when the report was read.
constexpr int kTamanhoLido = QTextFormat::UserProperty + 1;

void escalarFragmento(QTextDocument& documento, const QTextFragment& fragmento, int zoom) {
    QTextCharFormat formato = fragmento.charFormat();
    if (!formato.hasProperty(kTamanhoLido)) {
        if (formato.fontPointSize() <= 0) {
            return;  // no size of its own: it follows the default font
        }
        formato.setProperty(kTamanhoLido, formato.fontPointSize());
    }
    formato.setFontPointSize(qMax(1.0, formato.doubleProperty(kTamanhoLido) * zoom / 100.0));
    QTextCursor cursor(&documento);
    cursor.setPosition(fragmento.position());
    cursor.setPosition(fragmento.position() + fragmento.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(formato);
}

}  // namespace

void aplicarZoomTextoRico(QTextDocument& documento, int zoomPercentual) {
    static const char* const kJaEscalado = "zoomTextoRico";
    if (zoomPercentual == 100 && !documento.property(kJaEscalado).toBool()) {
        return;  // as read: nothing to change (a large report opens faster)
    }
    documento.setProperty(kJaEscalado, true);
    QTextCursor edicao(&documento);
    edicao.beginEditBlock();
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            escalarFragmento(documento, it.fragment(), zoomPercentual);
        }
    }
    edicao.endEditBlock();
}
