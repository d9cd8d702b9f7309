/*
 * Passes each announcement on to the one installed WindowReports, which is the desktop
 * implementation until setWindowReports replaces it.
 */
#include "platform/window_reports.h"

#include <QByteArray>
#include <cstdio>

namespace platform {

namespace {

// A desktop: the person sees the windows; only a worker's failure is also
// written to standard error.
class DesktopWindowReports : public WindowReports {
  public:
    void windowShown(const QWidget& /*window*/, const QString& /*details*/) override {}
    void memoLine(const QString& /*text*/) override {}
    void windowReady(const QWidget& /*window*/) override {}
    void workerFailure(const QString& line) override {
        // The temporary from toUtf8 lives until the call ends, so the pointer stays valid while
        // fprintf reads it.
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    }
};

// Created on the first call, whichever function makes it. The reference gives access to the
// pointer itself, so setWindowReports can replace what it owns.
std::unique_ptr<WindowReports>& installed() {
    static std::unique_ptr<WindowReports> reports = std::make_unique<DesktopWindowReports>();
    return reports;
}

}  // namespace

void announceWindowShown(const QWidget* window, const QString& details) {
    if (window != nullptr) {
        installed()->windowShown(*window, details);
    }
}

void announceMemoLine(const QString& text) {
    installed()->memoLine(text);
}

void announceWindowReady(const QWidget* window) {
    if (window != nullptr) {
        installed()->windowReady(*window);
    }
}

void reportWorkerFailure(const QString& line) {
    installed()->workerFailure(line);
}

void setWindowReports(std::unique_ptr<WindowReports> reports) {
    // The assignment destroys the previous implementation, so nobody may keep a reference to it.
    installed() = reports ? std::move(reports) : std::make_unique<DesktopWindowReports>();
}

}  // namespace platform
