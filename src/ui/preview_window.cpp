#include "ui/preview_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "base/erros.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/unattended.h"
#include "reports/engine/page_painter.h"
#include "reports/engine/pdf_writer.h"
#include "reports/engine/qpainter_canvas.h"
#include "reports/engine/units.h"

namespace ui {

using namespace engine;  // the page model, painter and units this back end draws with

// The strip of pages inside the scroll area; paints only what is in view.
class PageView : public QWidget {
  public:
    PageView(const Document& document, const PreviewLayout& layout, QWidget* parent)
        : QWidget(parent), document_(document), layout_(layout) {
        setObjectName(QStringLiteral("pgPaginas"));
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().dark());
        painter.setRenderHint(QPainter::Antialiasing);
        const auto [first, last] =
            layout_.visiblePages(event->rect().top(), event->rect().bottom());
        for (int index = first; index <= last; ++index) {
            paintOnePage(painter, index);
        }
    }

  private:
    void paintOnePage(QPainter& painter, int index) {
        const QRect page = layout_.pageRect(index, width());
        painter.fillRect(page, Qt::white);
        painter.save();
        painter.setClipRect(page);
        painter.translate(page.topLeft());
        const double scale = double(page.width()) / document_.pageSize.width();
        painter.scale(scale, scale);
        QPainterCanvas canvas(painter, document_);
        paintPage(canvas, document_, index);
        painter.restore();
        painter.setPen(Qt::black);
        painter.drawRect(page.adjusted(0, 0, -1, -1));
    }

    const Document& document_;
    const PreviewLayout& layout_;
};

namespace {

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

QString pdfNameOf(const Document& document, const PreviewOptions& options) {
    if (!options.pdfName.isEmpty()) {
        return options.pdfName;
    }
    return (document.title.isEmpty() ? QStringLiteral("relatorio") : document.title) +
           QStringLiteral(".pdf");
}

}  // namespace

PreviewWindow::PreviewWindow(const Document& document, PreviewOptions options, QWidget* parent)
    : QDialog(parent),
      document_(document),
      options_(std::move(options)),
      layout_(document.pageSize, document.pageCount(), screenDpi()) {
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(options_.title);
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    layout_.setZoom(options_.zoom);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbPreview"));
    box->addWidget(tools);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_ = new PageView(document_, layout_, scroll_);
    scroll_->setWidget(view_);
    box->addWidget(scroll_, 1);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPagina"));
    box->addWidget(pageLabel_);

    buildActions();
    for (QAction* action : actions()) {
        tools->addAction(action);
    }
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { followScroll(); });
    resize(900, 700);
    relayout();
    showPageNumber();
}

PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::makeAction(const char* name, const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
    }
    QWidget::addAction(action);
    return action;
}

void PreviewWindow::buildActions() {
    const int last = document_.pageCount() - 1;
    connect(makeAction("actPrimeira", QStringLiteral("Primeira"), QKeySequence(Qt::Key_Home)),
            &QAction::triggered, this, [this] { goToPage(0); });
    connect(makeAction("actAnterior", QStringLiteral("Anterior"), QKeySequence(Qt::Key_PageUp)),
            &QAction::triggered, this, [this] { goToPage(currentPage_ - 1); });
    connect(makeAction("actProxima", QStringLiteral("Próxima"), QKeySequence(Qt::Key_PageDown)),
            &QAction::triggered, this, [this] { goToPage(currentPage_ + 1); });
    connect(makeAction("actUltima", QStringLiteral("Última"), QKeySequence(Qt::Key_End)),
            &QAction::triggered, this, [this, last] { goToPage(last); });
    QAction* zoomIn = makeAction("actZoomMais", QStringLiteral("Zoom +"),
                                 QKeySequence(QStringLiteral("Ctrl+Num++")));
    zoomIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Num++")), QKeySequence::ZoomIn});
    connect(zoomIn, &QAction::triggered, this, [this] { setZoom(layout_.zoomInStep()); });
    QAction* zoomOut = makeAction("actZoomMenos", QStringLiteral("Zoom -"),
                                  QKeySequence(QStringLiteral("Ctrl+Num+-")));
    zoomOut->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Num+-")), QKeySequence::ZoomOut});
    connect(zoomOut, &QAction::triggered, this, [this] { setZoom(layout_.zoomOutStep()); });
    connect(makeAction("actLarguraPagina", QStringLiteral("Largura da página"), QKeySequence()),
            &QAction::triggered, this, [this] { fitWidth(); });
    connect(makeAction("actImprimir", QStringLiteral("Imprimir"), QKeySequence::Print),
            &QAction::triggered, this, [this] { print(); });
    connect(makeAction("actSalvarPdf", QStringLiteral("Salvar PDF"), QKeySequence::Save),
            &QAction::triggered, this, [this] { saveAsPdf(); });
}

void PreviewWindow::relayout() {
    view_->resize(layout_.contentSize(scroll_->viewport()->width()));
    view_->update();
}

void PreviewWindow::goToPage(int index) {
    if (document_.pageCount() == 0) {
        return;
    }
    currentPage_ = std::clamp(index, 0, document_.pageCount() - 1);
    scroll_->verticalScrollBar()->setValue(layout_.pageTop(currentPage_) - PreviewLayout::kGap / 2);
    showPageNumber();
}

void PreviewWindow::setZoom(double percent) {
    const int page = currentPage_;
    layout_.setZoom(percent);
    relayout();
    goToPage(page);
}

void PreviewWindow::fitWidth() {
    setZoom(layout_.fitWidthZoom(scroll_->viewport()->width()));
}

void PreviewWindow::followScroll() {
    const int page = layout_.pageAt(scroll_->verticalScrollBar()->value() + PreviewLayout::kGap);
    if (page != currentPage_) {
        currentPage_ = page;
        showPageNumber();
    }
}

void PreviewWindow::showPageNumber() {
    pageLabel_->setText(QStringLiteral("Página %1 de %2")
                            .arg(document_.pageCount() == 0 ? 0 : currentPage_ + 1)
                            .arg(document_.pageCount()));
}

void PreviewWindow::print() {
    if (busy_) {
        return;
    }
    busy_ = true;
    try {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, document_, options_.printer);
        if (platform::askPrint(this, printer, document_.pageCount())) {
            printDocument(document_, printer);
        }
    } catch (const Erro& erro) {
        platform::showMessage(QStringLiteral("Não foi possível imprimir. ") + erro.mensagem(),
                              platform::MessageIcon::Error);
    }
    busy_ = false;
}

void PreviewWindow::saveAsPdf() {
    if (busy_) {
        return;
    }
    busy_ = true;
    const auto path = platform::askSaveFileName(
        this, {QStringLiteral("Salvar como"), pdfNameOf(document_, options_),
               QStringLiteral("PDF (*.pdf)")});
    if (path) {
        try {
            writePdf(document_, *path);
        } catch (const Erro& erro) {
            platform::showMessage(
                QStringLiteral("Não foi possível salvar o PDF. ") + erro.mensagem(),
                platform::MessageIcon::Error);
        }
    }
    busy_ = false;
}

void PreviewWindow::addUnattendedState(platform::StateFields& fields) const {
    fields.append({QStringLiteral("pages"), QString::number(document_.pageCount())});
    fields.append({QStringLiteral("page"),
                   QString::number(document_.pageCount() == 0 ? 0 : currentPage_ + 1)});
    fields.append({QStringLiteral("zoom"), QString::number(std::lround(layout_.zoom()))});
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    relayout();
    if (!announced_) {
        announced_ = true;
        platform::announceWindowShown(this, QStringLiteral("pages=%1").arg(document_.pageCount()));
    }
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PreviewWindow::reject() {
    if (!busy_) {
        QDialog::reject();
    }
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    relayout();
}

void showPreview(const Document& document, const PreviewOptions& options) {
    PreviewWindow window(document, options);
    window.exec();
}

}  // namespace ui
