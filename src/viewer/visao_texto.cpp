/*
 * Changing the zoom runs in three steps: the line to hold is measured under the old font, the
 * fonts are set again for the new percentage, and the scroll bars are moved until that line is
 * back at its place. The font step reads zoom_ and rico_, so the setters store them before calling
 * it. Rectangles from cursorRect are relative to the viewport, so the restoring step adds them to
 * the present scroll values. The line numbers and the unattended state are worked out from the
 * cursor on demand.
 */
#include "viewer/visao_texto.h"

#include <QScrollBar>
#include <QTextBlock>

#include "viewer/zoom_texto_rico.h"

namespace {

constexpr int kPixelsFonte = 16;

}  // namespace

VisaoTexto::VisaoTexto(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    aplicarZoom();
}

void VisaoTexto::setZoom(int percentual) {
    if (percentual == zoom_) {
        return;
    }
    // Measured before the fonts change, as cursorRect answers for the layout of the moment.
    const Ancora ancora = ancoraAtual();
    const int anterior = zoom_;
    zoom_ = percentual;
    aplicarZoom();
    restaurar(ancora, anterior);
}

void VisaoTexto::setTextoRico(bool rico) {
    rico_ = rico;
    // Runs even when rico is unchanged: a newly set document has its own default font, which must
    // be replaced.
    aplicarZoom();
}

void VisaoTexto::aplicarZoom() {
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    // At 150 % this gives 24 px, at 10 % 1.6 rounded to 2; the floor of 1 is there because QFont
    // takes no pixel size of 0.
    fonte.setPixelSize(qMax(1, qRound(kPixelsFonte * zoom_ / 100.0)));
    document()->setDefaultFont(fonte);
    if (rico_) {
        aplicarZoomTextoRico(*document(), zoom_);
    }
}

// The caret's line when any of it is in view, else the line at the top.
VisaoTexto::Ancora VisaoTexto::ancoraAtual() const {
    const QRect area = viewport()->rect();
    const QRect cursor = cursorRect();
    if (cursor.intersects(area)) {
        return {textCursor(), cursor.top(), cursor.left(), true};
    }
    // The top of this line is negative when the line is partly scrolled out above.
    const QTextCursor topo = cursorForPosition(QPoint(0, 0));
    return {topo, cursorRect(topo).top(), 0, false};
}

// Scrolls so the anchor's line is where it was in the view and wholly
// shown. The layout below the line may still be in progress (Qt lays out a
// long document in steps), so a range too short yet is widened to the
// value wanted; the text view sets the full range once it is done.
void VisaoTexto::restaurar(const Ancora& ancora, int zoomAnterior) {
    QRect linha = cursorRect(ancora.cursor);
    if (ancora.doCursor) {
        // With the bar at 300, a caret line once at 40 and now at 100 gives 360, which moves it
        // back up to 40.
        rolarPara(verticalScrollBar(),
                  verticalScrollBar()->value() + linha.top() - ancora.yNaVisao);
        rolarPara(horizontalScrollBar(),
                  horizontalScrollBar()->value() + linha.left() - ancora.xNaVisao);
    } else {
        // The hidden part of the top line grows with the zoom: -6 at 100 % becomes -9 at 150 %.
        const int y = ancora.yNaVisao * zoom_ / zoomAnterior;
        rolarPara(verticalScrollBar(), verticalScrollBar()->value() + linha.top() - y);
        rolarPara(horizontalScrollBar(), horizontalScrollBar()->value() * zoom_ / zoomAnterior);
        return;
    }
    // Measured again, since the scrolling above moved it.
    linha = cursorRect(ancora.cursor);
    const QRect area = viewport()->rect();
    if (linha.bottom() > area.bottom()) {
        rolarPara(verticalScrollBar(),
                  verticalScrollBar()->value() + linha.bottom() - area.bottom());
    } else if (linha.top() < area.top()) {
        rolarPara(verticalScrollBar(), verticalScrollBar()->value() + linha.top() - area.top());
    }
    if (linha.right() > area.right()) {
        rolarPara(horizontalScrollBar(),
                  horizontalScrollBar()->value() + linha.right() - area.right());
    } else if (linha.left() < area.left()) {
        rolarPara(horizontalScrollBar(),
                  horizontalScrollBar()->value() + linha.left() - area.left());
    }
}

void VisaoTexto::rolarPara(QScrollBar* barra, int valor) {
    const int alvo = qMax(0, valor);
    if (alvo > barra->maximum()) {
        // setValue would otherwise cut the target down to the old maximum.
        barra->setMaximum(alvo);
    }
    barra->setValue(alvo);
}

int VisaoTexto::primeiraLinhaVisivel() const {
    return cursorForPosition(QPoint(0, 0)).blockNumber() + 1;
}

int VisaoTexto::ultimaLinhaVisivel() const {
    // The last pixel row is height - 1; qMax keeps a view of no height at row 0.
    return cursorForPosition(QPoint(0, qMax(0, viewport()->height() - 1))).blockNumber() + 1;
}

void VisaoTexto::addUnattendedState(platform::StateFields& fields) const {
    const QTextCursor cursor = textCursor();
    fields.append({QStringLiteral("zoom"), QString::number(zoom_)});
    // Start and length, not start and end: characters 10 to 15 selected give "10,5".
    fields.append(
        {QStringLiteral("sel"), QStringLiteral("%1,%2")
                                    .arg(cursor.selectionStart())
                                    .arg(cursor.selectionEnd() - cursor.selectionStart())});
    fields.append({QStringLiteral("line"), QString::number(cursor.blockNumber() + 1)});
    fields.append({QStringLiteral("column"), QString::number(cursor.positionInBlock() + 1)});
    fields.append({QStringLiteral("top"), QString::number(primeiraLinhaVisivel())});
    fields.append({QStringLiteral("bottom"), QString::number(ultimaLinhaVisivel())});
}
