// The report preview: a modal window (object name "preview"), centred on the
// screen, showing the pages of a report as they will print, painted by the
// one page painter on the screen. Only the pages in view are filled again
// and painted (a few are kept for scrolling back), so a run of a million
// labels scrolls like a short one. Page navigation, the page number that can
// be typed, zoom in per cent (typed or chosen), printing (print dialog, then
// the printer back end) and saving as PDF (save dialog, then the PDF writer).
// Borrows the report; main thread.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/paged_report.h"
#include "engine/preview_layout.h"
#include "platform/unattended_state.h"
#include "ui/printer_output.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace ui {

struct PreviewOptions {
    QString title = QStringLiteral("Report Preview");  // window title
    double zoom = 100.0;                               // per cent at opening
    PrinterOptions printer;  // queue (empty: the default printer) and job title
    QString pdfName;         // file name offered when saving; empty: title of the report + ".pdf"
};

class PageView;

class PreviewWindow : public QDialog, public platform::UnattendedState {
  public:
    PreviewWindow(const engine::PagedReport& report, PreviewOptions options,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    int currentPage() const { return currentPage_; }  // 0-based
    double zoom() const { return layout_.zoom(); }
    void goToPage(int index);
    void setZoom(double percent);
    void fitWidth();
    void print();
    void saveAsPdf();

    // pages, page (1-based) and zoom (per cent).
    void addUnattendedState(platform::StateFields& fields) const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    QAction* makeAction(const char* name, const QString& text, const QKeySequence& key);
    void buildActions();
    void buildToolBar(QToolBar* tools);
    void followScroll();
    void showPosition();
    void pageTyped();
    void zoomTyped();

    const engine::PagedReport& report_;
    PreviewOptions options_;
    engine::PreviewLayout layout_;
    PageView* view_ = nullptr;
    QLineEdit* pageEdit_ = nullptr;  // edtPagina: the page number, typed or shown
    QLabel* pageCount_ = nullptr;    // "de N"
    QComboBox* zoomBox_ = nullptr;   // cbZoom: the zoom in per cent, typed or chosen
    QLabel* pageLabel_ = nullptr;    // lblPagina: "Página X de Y"
    int currentPage_ = 0;
    bool busy_ = false;  // printing or saving: the window does not close meanwhile
    bool announced_ = false;
};

// Shows the preview of report modally and returns when it is closed.
void showPreview(const engine::PagedReport& report, const PreviewOptions& options = {});

}  // namespace ui
