/*
 * Shows the number of the page being generated while a long job keeps the main thread busy. The
 * window is built hidden and appears with the first call to page(); later calls change the label
 * and repaint it directly, since the job may not return to the event loop. Without a QApplication
 * no window exists and page() does nothing.
 */
#include "ui/status_window.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/window_reports.h"

namespace ui {

namespace {

constexpr qint64 kRepaintMs = 100;

}  // namespace

StatusWindow::StatusWindow(const QString& title, const QString& text) : text_(text) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    window_->setObjectName(QStringLiteral("ReportStatus"));
    window_->setWindowTitle(title);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing it must never count as closing the program's last window.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(window_.get());
    label_ = new QLabel(window_.get());
    label_->setMinimumWidth(240);
    layout->addWidget(label_);
}

StatusWindow::~StatusWindow() = default;

void StatusWindow::page(int number) {
    if (!window_) {
        return;
    }
    if (!window_->isVisible()) {
        show(number);
        window_->show();
        // Lets the new window be drawn, but holds back clicks and keys so they cannot interrupt
        // the running job.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        platform::announceWindowShown(
            window_.get(), window_->windowTitle() + QStringLiteral(" - ") + label_->text());
        sinceRepaint_.start();
        return;
    }
    // Numbers arriving within 100 ms of the last repaint are dropped, not queued.
    if (number != lastShown_ && sinceRepaint_.elapsed() >= kRepaintMs) {
        show(number);
        label_->repaint();
        sinceRepaint_.restart();
    }
}

void StatusWindow::show(int number) {
    QString text = text_;
    text.replace(QStringLiteral("%p"), QString::number(number));
    label_->setText(text);
    lastShown_ = number;
}

}  // namespace ui
