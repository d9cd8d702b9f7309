// The seam through which windows report what a driver of the program needs
// to follow them: a window shown, a line its log memo received, the work a
// click asked for done, a worker's failure shown only in its window. On a
// desktop the person sees the windows, so the real implementation reports
// nothing but the worker's failure, which it writes to standard error for
// the caller's log; the unattended driver (src/unattended) installs its own
// at start-up, which prints these as lines. Any thread for reportWorkerFailure,
// the main thread for the rest.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace platform {

class WindowReports {
  public:
    virtual ~WindowReports() = default;
    // window has become visible for the first time; details describe how it
    // looks ("" for none).
    virtual void windowShown(const QWidget& window, const QString& details) = 0;
    // A window's log memo received text.
    virtual void memoLine(const QString& text) = 0;
    // window has done all that the last click asked for, the network included.
    virtual void windowReady(const QWidget& window) = 0;
    // A failure outside a job's own cases that a worker could show only in
    // its window's log (the memo has received line already).
    virtual void workerFailure(const QString& line) = 0;
};

void announceWindowShown(const QWidget* window, const QString& details = QString());
void announceMemoLine(const QString& text);
void announceWindowReady(const QWidget* window);
void reportWorkerFailure(const QString& line);
// Installs an implementation (nullptr restores the real one).
void setWindowReports(std::unique_ptr<WindowReports> reports);

}  // namespace platform
