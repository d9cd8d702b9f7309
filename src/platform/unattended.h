// Unattended mode: on when RELATORIOS_UNATTENDED is "1" or when no display is
// available. Message boxes then print "MSG: <text>" to standard error and
// count as acknowledged; documents are announced with "OPEN: <path>" and not
// launched; windows are shown on Qt's offscreen platform. Everything else
// (handlers, timers, threads, when the program ends) runs as on a desktop.
#pragma once

#include <QString>

namespace platform {

// Decides the mode from the environment; call before the QApplication is
// made (it selects the offscreen platform when needed).
void setUpUnattendedMode();
bool isUnattended();
// Overrides the decision (tests).
void setUnattended(bool on);

// One line on standard error, UTF-8, with CR and LF inside text written as
// the two characters \r and \n. Thread-safe.
void printUnattendedLine(const QString& prefix, const QString& text);

}  // namespace platform

class QWidget;

namespace platform {

// Unattended only: prints "WINDOW: <name> <width>x<height>" followed by
// details once a window has become visible, so scripts and tests can see
// which window a run left open and how it looked.
void announceWindowShown(const QWidget* window, const QString& details = QString());

}  // namespace platform
