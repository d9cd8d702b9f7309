// The report preview: a modal window (object name "preview") showing the
// pages of a page model as they will print, painted by the one page painter
// on the screen (only the pages in view), with page navigation, zoom,
// printing (print dialog, then the printer back end) and saving as PDF (save
// dialog, then the PDF writer). Borrows the document; main thread.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/unattended_commands.h"
#include "reports/engine/page_model.h"
#include "reports/engine/preview_layout.h"
#include "ui/printer_output.h"

class QAction;
class QLabel;
class QScrollArea;

namespace ui {

struct PreviewOptions {
    QString title = QStringLiteral("Report Preview");  // window title
    double zoom = 100.0;                               // per cent at opening
    PrinterOptions printer;  // queue (empty: the default printer) and job title
    QString pdfName;         // file name offered when saving; empty: title of the document + ".pdf"
};

class PageView;

class PreviewWindow : public QDialog, public platform::UnattendedState {
  public:
    PreviewWindow(const engine::Document& document, PreviewOptions options,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int currentPage() const { return currentPage_; }  // 0-based
    double zoom() const { return layout_.zoom(); }
    void goToPage(int index);
    void setZoom(double percent);
    void fitWidth();
    void print();
    void saveAsPdf();

    void addUnattendedState(platform::StateFields& fields) const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

  private:
    QAction* makeAction(const char* name, const QString& text, const QKeySequence& key);
    void buildActions();
    void relayout();
    void followScroll();
    void showPageNumber();

    const engine::Document& document_;
    PreviewOptions options_;
    engine::PreviewLayout layout_;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    int currentPage_ = 0;
    bool busy_ = false;  // printing or saving: the window does not close meanwhile
    bool announced_ = false;
};

// Shows the preview of document modally and returns when it is closed.
void showPreview(const engine::Document& document, const PreviewOptions& options = {});

}  // namespace ui
