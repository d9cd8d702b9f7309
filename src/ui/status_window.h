// The small status window a report job shows while its template runs
// ("Report Status", "Generating page %p"), fed by the engine's page progress.
// Repaints at most every 100 ms so long runs do not pay for it. Owned by the
// job that shows it; main thread.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QLabel;
class QWidget;

namespace ui {

class StatusWindow {
  public:
    // Shows the window when the application has widgets; otherwise does nothing.
    StatusWindow(const QString& title, const QString& text);
    ~StatusWindow();
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    // Tells the window the page being generated.
    void page(int number);

  private:
    void show(int number);

    QString text_;
    std::unique_ptr<QWidget> window_;
    QLabel* label_ = nullptr;
    QElapsedTimer sinceRepaint_;
    int lastShown_ = 0;
};

}  // namespace ui
