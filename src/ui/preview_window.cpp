/*
 * Shows a paged report in a modal window, with paging, zoom, printing and saving as PDF. The
 * actions and the two entry fields end in goToPage or setZoom, which move the scroll bars of
 * PageView; the view then asks the shared layout which pages are in sight and fills just those
 * from the report. Scrolling by hand comes back through followScroll, so currentPage_ and the
 * fields follow the strip. busy_ keeps the window open and refuses a second job while printing or
 * saving runs.
 */
#include "ui/preview_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>
#include <climits>
#include <cmath>
#include <list>
#include <memory>

#include "base/erros.h"
#include "engine/page_painter.h"
#include "engine/qpainter_canvas.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "ui/frameless_window.h"

namespace ui {

using namespace engine;  // the page model, painter and layout this back end draws with

namespace {

// Pages filled again and kept for painting, the last ones shown first:
// enough for a screen of small pages and a step back.
constexpr size_t kPagesKept = 12;
// The zoom box offers these percentages in this order; other values can be typed.
constexpr std::array<int, 12> kZoomChoices = {10,  25,  50,  75,  100, 125,
                                              150, 200, 250, 300, 350, 400};

double screenDpi() {
    // Without a primary screen the usual 96 dots per inch stand in, so the layout still gets a
    // usable scale.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

// The caller's name wins, then the report's title plus ".pdf"; a report without a title gives
// "relatorio.pdf".
QString pdfNameOf(const PagedReport& report, const PreviewOptions& options) {
    if (!options.pdfName.isEmpty()) {
        return options.pdfName;
    }
    return (report.title().isEmpty() ? QStringLiteral("relatorio") : report.title()) +
           QStringLiteral(".pdf");
}

QString percent(double zoom) {
    // Rounded for display: a zoom of 87.5 reads "88 %". zoomTyped accepts the same form back.
    return QStringLiteral("%1 %").arg(std::lround(zoom));
}

}  // namespace

// The strip of pages: a scroll area whose content is never a widget of its
// own (a million pages are far taller than any widget may be); the scroll
// bars stand for rows of the strip, and only the pages in view are filled
// again and painted.
class PageView : public QAbstractScrollArea {
  public:
    // Keeps references to both arguments, so report and layout must outlive the view's use; a zoom
    // changed in the layout is seen here without a copy, but relayout must follow it.
    PageView(const PagedReport& report, const PreviewLayout& layout, QWidget* parent)
        : QAbstractScrollArea(parent), report_(report), layout_(layout) {
        setObjectName(QStringLiteral("pgPaginas"));
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
    }

    // The top row of the strip in view.
    qint64 top() const { return qint64(verticalScrollBar()->value()) * rowsPerStep_; }
    void scrollToRow(qint64 row) {
        // Rounds down to a whole step: with 3 rows to a step, row 100 becomes value 33 and top()
        // then gives 99. Negative rows go to the start, and the bar limits values past its end.
        verticalScrollBar()->setValue(static_cast<int>(std::max<qint64>(0, row) / rowsPerStep_));
    }

    // After a zoom or a resize: the scroll bars' ranges.
    void relayout() {
        const qint64 lastTop = std::max<qint64>(0, layout_.contentHeight() - viewport()->height());
        // Scroll bars hold int values, so a very tall strip needs several rows per step. A lastTop
        // of 3,000,000,000 gives 3,000,000,000 / 1,073,741,823 + 1 = 3 rows per step and a range
        // up to 1,000,000,000; below 1,073,741,823 a step is one row.
        rowsPerStep_ = std::max<qint64>(1, lastTop / (INT_MAX / 2) + 1);
        QScrollBar* vertical = verticalScrollBar();
        vertical->setRange(0, static_cast<int>(lastTop / rowsPerStep_));
        // Page and single steps are in bar steps too, hence the divisions; the minimum of 1 keeps
        // them moving when a step stands for many rows.
        vertical->setPageStep(std::max(1, static_cast<int>(viewport()->height() / rowsPerStep_)));
        vertical->setSingleStep(std::max(1, static_cast<int>(40 / rowsPerStep_)));
        const int width = viewport()->width();
        QScrollBar* horizontal = horizontalScrollBar();
        horizontal->setRange(0, std::max(0, layout_.contentWidth(width) - width));
        horizontal->setPageStep(std::max(1, width));
        horizontal->setSingleStep(40);
        viewport()->update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect area = event->rect();
        const qint64 top = this->top();
        // Asks for the rows of the damaged area alone, so a small repaint does not fill pages
        // outside it.
        const auto [first, last] = layout_.visiblePages(top + area.top(), top + area.bottom());
        const QPoint origin(layout_.pageLeft(viewport()->width()) - horizontalScrollBar()->value(),
                            0);
        for (int index = first; index <= last; ++index) {
            // The subtraction is done in 64 bits and only then narrowed: a page's row may exceed
            // an int, its distance from the view's top does not.
            const QRect page(origin + QPoint(0, static_cast<int>(layout_.pageTop(index) - top)),
                             layout_.pageSizePixels());
            paintOnePage(painter, index, page);
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        // The base class settles the viewport first; relayout reads its new size for the ranges.
        QAbstractScrollArea::resizeEvent(event);
        relayout();
    }

    // The offsets count bar steps, which may stand for several rows each, so the view is redrawn
    // whole instead of shifting its pixels.
    void scrollContentsBy(int, int) override { viewport()->update(); }

  private:
    void paintOnePage(QPainter& painter, int index, const QRect& page) {
        painter.fillRect(page, Qt::white);
        painter.save();
        painter.setClipRect(page);
        try {
            const Document& document = pageDocument(index);
            if (!document.pages.empty()) {
                painter.translate(page.topLeft());
                // Width alone sets the scale for both axes, so proportions hold: a page 2100 units
                // wide drawn on 1050 pixels is scaled by 0.5.
                const double scale = double(page.width()) / report_.pageSize().width();
                painter.scale(scale, scale);
                QPainterCanvas canvas(painter, document);
                // The document holds this one page, so its front page is painted, while the number
                // and the total come from the whole report.
                paintPage(canvas, document, document.pages.front(), index + 1, report_.pageCount());
            }
        } catch (const std::exception& erro) {
            // The same fill worked a moment ago; say so on the page if not.
            painter.setPen(Qt::red);
            painter.drawText(page.adjusted(8, 8, -8, -8), Qt::TextWordWrap,
                             QString::fromLocal8Bit(erro.what()));
        }
        // Drops the clip, the scale and any error pen, so that the outline below is drawn in
        // viewport pixels again.
        painter.restore();
        painter.setPen(Qt::black);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle;
        // shrinking it keeps the outline on the page.
        painter.drawRect(page.adjusted(0, 0, -1, -1));
    }

    // A small cache ordered by last use, newest first. The reference returned stays valid until
    // the page is dropped, so it is meant for immediate painting, not for keeping.
    const Document& pageDocument(int index) {
        for (auto kept = kept_.begin(); kept != kept_.end(); ++kept) {
            if (kept->first == index) {
                // Moves the node to the front without copying the document; the last entry is thus
                // the one unused for longest.
                kept_.splice(kept_.begin(), kept_, kept);
                return *kept_.front().second;
            }
        }
        kept_.emplace_front(index, std::make_unique<Document>(report_.page(index)));
        // Dropping comes after the insertion, at the back, so the page about to be returned is
        // never the one removed.
        if (kept_.size() > kPagesKept) {
            kept_.pop_back();
        }
        return *kept_.front().second;
    }

    const PagedReport& report_;
    const PreviewLayout& layout_;
    qint64 rowsPerStep_ = 1;  // rows of the strip a scroll bar step stands for
    // Page index and its filled document, most recently used first.
    std::list<std::pair<int, std::unique_ptr<Document>>> kept_;
};

PreviewWindow::PreviewWindow(const PagedReport& report, PreviewOptions options, QWidget* parent)
    : QDialog(parent),
      report_(report),
      options_(std::move(options)),
      layout_(report.pageSize(), report.pageCount(), screenDpi()) {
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
    // The view refers to layout_, whose zoom is already set at this point.
    view_ = new PageView(report_, layout_, this);
    box->addWidget(view_, 1);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPagina"));
    pageLabel_->setContentsMargins(6, 2, 6, 2);
    box->addWidget(pageLabel_);

    // The actions come first because the tool bar looks them up by name; the position is shown
    // last because it writes to fields the tool bar creates.
    buildActions();
    buildToolBar(tools);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { followScroll(); });
    resize(900, 700);
    showPosition();
}

PreviewWindow::~PreviewWindow() = default;

QAction* PreviewWindow::makeAction(const char* name, const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
    }
    // Adding the action to the window makes its shortcut work there and puts it in actions(),
    // where buildToolBar searches.
    QWidget::addAction(action);
    return action;
}

void PreviewWindow::buildActions() {
    const int last = report_.pageCount() - 1;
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
    // Replaces the single key given above, so the keypad key is listed again beside the platform's
    // own zoom key.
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

// Primeira, Anterior, [page] de N, Próxima, Última | Zoom -, [zoom], Zoom +,
// Largura da página | Imprimir, Salvar PDF.
void PreviewWindow::buildToolBar(QToolBar* tools) {
    const QList<QAction*> all = actions();
    // Finds an action by the object name given in buildActions; the two sets of names must agree,
    // as an unknown one yields nullptr.
    const auto action = [&all](const char* name) {
        for (QAction* candidate : all) {
            if (candidate->objectName() == QLatin1String(name)) {
                return candidate;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    tools->addAction(action("actPrimeira"));
    tools->addAction(action("actAnterior"));
    pageEdit_ = new QLineEdit(tools);
    pageEdit_->setObjectName(QStringLiteral("edtPagina"));
    // An empty report would give an upper bound of 0 below the lower one; the maximum keeps the
    // range at 1 to 1.
    pageEdit_->setValidator(new QIntValidator(1, std::max(1, report_.pageCount()), pageEdit_));
    pageEdit_->setAlignment(Qt::AlignRight);
    pageEdit_->setFixedWidth(pageEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                             12);
    pageEdit_->setToolTip(QStringLiteral("Digite o número da página e tecle Enter"));
    connect(pageEdit_, &QLineEdit::returnPressed, this, [this] { pageTyped(); });
    tools->addWidget(pageEdit_);
    pageCount_ = new QLabel(QStringLiteral(" de %1 ").arg(report_.pageCount()), tools);
    pageCount_->setObjectName(QStringLiteral("lblDePaginas"));
    tools->addWidget(pageCount_);
    tools->addAction(action("actProxima"));
    tools->addAction(action("actUltima"));
    tools->addSeparator();
    tools->addAction(action("actZoomMenos"));
    zoomBox_ = new QComboBox(tools);
    zoomBox_->setObjectName(QStringLiteral("cbZoom"));
    zoomBox_->setEditable(true);
    // A typed zoom is applied but does not join the list of choices.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->lineEdit()->setObjectName(QStringLiteral("edtZoom"));
    for (const int choice : kZoomChoices) {
        // The plain number travels as item data, so choosing an entry needs no parsing of "150 %".
        zoomBox_->addItem(percent(choice), choice);
    }
    zoomBox_->setToolTip(QStringLiteral("Zoom em porcentagem: escolha ou digite e tecle Enter"));
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toDouble()); });
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { zoomTyped(); });
    tools->addWidget(zoomBox_);
    tools->addAction(action("actZoomMais"));
    tools->addAction(action("actLarguraPagina"));
    tools->addSeparator();
    tools->addAction(action("actImprimir"));
    tools->addAction(action("actSalvarPdf"));
}

void PreviewWindow::goToPage(int index) {
    if (report_.pageCount() == 0) {
        return;
    }
    // Set before scrolling, because the bar's signal runs followScroll at once and compares with
    // it. Clamping lets callers pass one page too few or too many, as Anterior does on page 0 with
    // -1.
    currentPage_ = std::clamp(index, 0, report_.pageCount() - 1);
    // Leaves half a gap visible above the page.
    view_->scrollToRow(layout_.pageTop(currentPage_) - PreviewLayout::kGap / 2);
    showPosition();
}

void PreviewWindow::setZoom(double percent) {
    // Remembered before relayout: new bar ranges can change the bar's value, and followScroll
    // would then overwrite currentPage_.
    const int page = currentPage_;
    layout_.setZoom(percent);
    view_->relayout();
    goToPage(page);
    // With no pages goToPage returns early, so the zoom box is refreshed here.
    showPosition();
}

void PreviewWindow::fitWidth() {
    setZoom(layout_.fitWidthZoom(view_->viewport()->width()));
}

void PreviewWindow::followScroll() {
    // Looks a full gap below the view's top. After goToPage has left half a gap above a page, this
    // point falls inside that page and not in the space before it.
    const int page = layout_.pageAt(view_->top() + PreviewLayout::kGap);
    // The fields are rewritten on a change of page only, so scrolling within a page leaves a
    // half-typed number alone.
    if (page != currentPage_) {
        currentPage_ = page;
        showPosition();
    }
}

void PreviewWindow::showPosition() {
    // Indexes start at 0 and the display at 1; an empty report shows page 0 of 0.
    const int shown = report_.pageCount() == 0 ? 0 : currentPage_ + 1;
    pageEdit_->setText(QString::number(shown));
    zoomBox_->setEditText(percent(layout_.zoom()));
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(shown).arg(report_.pageCount()));
}

// A number outside the pages goes to the nearest one; anything else leaves
// the page as it was.
void PreviewWindow::pageTyped() {
    bool number = false;
    const int typed = pageEdit_->text().trimmed().toInt(&number);
    if (number) {
        goToPage(typed - 1);
    }
    // Also puts the current page back into the field when the text was no number.
    showPosition();
    view_->setFocus();
}

// "150", "150 %" or "87,5": per cent, clamped to the zoom's range.
void PreviewWindow::zoomTyped() {
    QString typed = zoomBox_->currentText();
    typed.remove(u'%');
    typed.replace(u',', u'.');
    bool number = false;
    const double zoom = typed.trimmed().toDouble(&number);
    // Zero, negative or unreadable input changes nothing, and showPosition restores the zoom in
    // force.
    if (number && zoom > 0) {
        setZoom(zoom);
    }
    showPosition();
    view_->setFocus();
}

void PreviewWindow::print() {
    if (busy_) {
        return;
    }
    // The dialog runs its own event loop, in which the action or a close could arrive again; the
    // flag turns both away.
    busy_ = true;
    try {
        QPrinter printer(QPrinter::HighResolution);
        Document shape;  // what the printer's set-up reads: title and page size
        shape.title = report_.title();
        shape.pageSize = report_.pageSize();
        setUpPrinter(printer, shape, options_.printer);
        // A dialog that is not accepted prints nothing. Printing reads the report page source
        // directly, not the pages kept by the view.
        if (platform::askPrint(this, printer, report_.pageCount())) {
            printReport(report_, printer);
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
        this, {QStringLiteral("Salvar como"), pdfNameOf(report_, options_),
               QStringLiteral("PDF (*.pdf)")});
    // No path means no file was chosen, and nothing is written. A failed write is reported and the
    // preview stays open.
    if (path) {
        try {
            report_.writePdf(*path);
        } catch (const Erro& erro) {
            platform::showMessage(
                QStringLiteral("Não foi possível salvar o PDF. ") + erro.mensagem(),
                platform::MessageIcon::Error);
        }
    }
    busy_ = false;
}

void PreviewWindow::addUnattendedState(platform::StateFields& fields) const {
    fields.append({QStringLiteral("pages"), QString::number(report_.pageCount())});
    fields.append(
        {QStringLiteral("page"), QString::number(report_.pageCount() == 0 ? 0 : currentPage_ + 1)});
    fields.append({QStringLiteral("zoom"), QString::number(std::lround(layout_.zoom()))});
}

// Centred like the program's other windows, inside the screen's free area.
void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Sizing, centring and the announcement belong to the first show; later ones keep the user's
    // size and place.
    if (!announced_) {
        announced_ = true;
        if (const QScreen* screen = this->screen()) {
            // The 900 x 700 window becomes 800 x 600 on a free area of that size. It has to shrink
            // before it is centred, as centring uses its size.
            resize(size().boundedTo(screen->availableGeometry().size()));
        }
        centreOnScreen(this);
        view_->relayout();
        view_->setFocus();
        platform::announceWindowShown(this, QStringLiteral("pages=%1").arg(report_.pageCount()));
    }
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // Closing during a print or save would take away the window that those functions are still
    // running in.
    if (busy_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Esc reaches a dialog through reject rather than a close event, so the busy test is needed here
// as well.
void PreviewWindow::reject() {
    if (!busy_) {
        QDialog::reject();
    }
}

// Returns when the preview is closed; the window lives on the stack, so the report has to last
// only for this call.
void showPreview(const PagedReport& report, const PreviewOptions& options) {
    PreviewWindow window(report, options);
    window.exec();
}

}  // namespace ui
