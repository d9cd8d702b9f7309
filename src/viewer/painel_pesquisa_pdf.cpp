/*
 * Searches the PDF document from a docked panel and lists the hits. Enter starts the search
 * object, whose batches of hits become list rows and are passed on by signal; choosing a row emits
 * its index. The label shows progress while the search runs and the total at its end. Text, list
 * and search state change together, so closing the panel or starting a new search resets them in a
 * fixed order.
 */
#include "viewer/painel_pesquisa_pdf.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QVBoxLayout>

#include "viewer/delegado_achado_pdf.h"

namespace {

QString textoDeOcorrencias(int total) {
    if (total == 0) {
        return QStringLiteral("Texto não encontrado");
    }
    return total == 1 ? QStringLiteral("1 ocorrência")
                      : QStringLiteral("%1 ocorrências").arg(total);
}

}  // namespace

PainelPesquisaPdf::PainelPesquisaPdf(QWidget* parent) : QDockWidget(parent), pesquisa_(this) {
    setObjectName(QStringLiteral("gtPDFSearchPanel1"));
    // Closable is the only feature set, so the user can neither float the panel nor drag it
    // elsewhere.
    setFeatures(QDockWidget::DockWidgetClosable);
    setMinimumSize(262, 160);
    auto* conteudo = new QWidget(this);
    conteudo->setAutoFillBackground(true);
    conteudo->setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(conteudo);
    edtPesquisaPdf = new QLineEdit(conteudo);
    edtPesquisaPdf->setObjectName(QStringLiteral("edtPesquisaPdf"));
    lstResultadosPdf = new QListWidget(conteudo);
    lstResultadosPdf->setObjectName(QStringLiteral("lstResultadosPdf"));
    lstResultadosPdf->setItemDelegate(new DelegadoAchadoPdf(lstResultadosPdf));
    lstResultadosPdf->setUniformItemSizes(true);
    // Entries are cut to the panel's width around their hit.
    lstResultadosPdf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblResultadosPdf = new QLabel(conteudo);
    lblResultadosPdf->setObjectName(QStringLiteral("lblResultadosPdf"));
    layout->addWidget(edtPesquisaPdf);
    layout->addWidget(lstResultadosPdf);
    layout->addWidget(lblResultadosPdf);
    setWidget(conteudo);

    connect(edtPesquisaPdf, &QLineEdit::returnPressed, this, [this] { pesquisar(); });
    // The row is -1 when the list loses its current entry, which is why the list is cleared with
    // its signals blocked.
    connect(lstResultadosPdf, &QListWidget::currentRowChanged, this,
            [this](int linha) { Q_EMIT achadoEscolhido(linha); });
    connect(&pesquisa_, &PesquisaPdf::encontrados, this,
            [this](const QList<AchadoPdf>& achados) { acrescentar(achados); });
    connect(&pesquisa_, &PesquisaPdf::concluida, this,
            [this](int total) { lblResultadosPdf->setText(textoDeOcorrencias(total)); });
}

void PainelPesquisaPdf::setDocumento(QPdfDocument* documento) {
    documento_ = documento;
}

void PainelPesquisaPdf::abrir() {
    setEnabled(true);
    show();
    edtPesquisaPdf->setFocus(Qt::ShortcutFocusReason);
}

// The hits go with the panel (the window clears their highlights); the
// text stays in the box for the next search.
void PainelPesquisaPdf::fechar() {
    pesquisa_.cancelar();
    // Forgetting the text makes the same words start a fresh search after the panel is reopened.
    pesquisado_.clear();
    {
        const QSignalBlocker bloqueio(lstResultadosPdf);
        lstResultadosPdf->clear();
    }
    lblResultadosPdf->clear();
    setEnabled(false);
    hide();
}

// A new text searches the document again; the same text, once its hits
// are listed, moves on to the next hit (after the last, the first).
void PainelPesquisaPdf::pesquisar() {
    const QString valor = edtPesquisaPdf->text();
    if (valor == pesquisado_ && !valor.isEmpty() && lstResultadosPdf->count() > 0) {
        // With no current row, -1 + 1 gives row 0; with three hits, row 2 gives 3 % 3 = 0, the
        // first again. A single hit that is already current stays current, so no signal follows.
        lstResultadosPdf->setCurrentRow((lstResultadosPdf->currentRow() + 1) %
                                        lstResultadosPdf->count());
        return;
    }
    pesquisado_ = valor;
    {
        const QSignalBlocker bloqueio(lstResultadosPdf);
        lstResultadosPdf->clear();
    }
    // Sent before the search starts, so listeners can drop the old hits before new ones arrive. An
    // empty text sends it too.
    Q_EMIT pesquisaIniciada();
    lblResultadosPdf->clear();
    if (valor.isEmpty()) {
        pesquisa_.cancelar();
        return;
    }
    pesquisa_.iniciar(documento_, valor);
    // A search already over when iniciar returns must keep its final label, not have it replaced
    // by progress text.
    if (pesquisa_.emAndamento()) {
        mostrarAndamento();
    }
}

void PainelPesquisaPdf::acrescentar(const QList<AchadoPdf>& achados) {
    for (const AchadoPdf& achado : achados) {
        // Pages count from 0 in the hit, so page 0 is listed as "Página 1: ".
        const QString pagina = QStringLiteral("Página %1: ").arg(achado.pagina + 1);
        auto* item = new QListWidgetItem(pagina + achado.antes + achado.texto + achado.depois);
        item->setData(kPapelPagina, pagina);
        item->setData(kPapelAntes, achado.antes);
        item->setData(kPapelAchado, achado.texto);
        item->setData(kPapelDepois, achado.depois);
        lstResultadosPdf->addItem(item);
    }
    // Sent after the rows exist, so a listener can already relate the hits to rows of the list.
    Q_EMIT achadosEncontrados(achados);
    if (pesquisa_.emAndamento()) {
        mostrarAndamento();
    }
}

void PainelPesquisaPdf::mostrarAndamento() {
    const int paginas = documento_ != nullptr ? documento_->pageCount() : 0;
    // The minimum keeps the page number within the count: index 12 of a 12-page document still
    // shows 12. Without a document both numbers are 0.
    QString texto = QStringLiteral("Pesquisando página %1 de %2...")
                        .arg(qMin(pesquisa_.paginaAtual() + 1, paginas))
                        .arg(paginas);
    if (lstResultadosPdf->count() > 0) {
        texto += u' ' + textoDeOcorrencias(lstResultadosPdf->count());
    }
    lblResultadosPdf->setText(texto);
}
