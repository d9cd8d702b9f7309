// The unattended implementations of the program's seams, installed at
// start-up when the program is unattended (platform/unattended.h):
// - message boxes print "MSG: " + the text and count as acknowledged;
// - opening a document prints "OPEN: " + its path and launches nothing;
// - the print, save and open dialogs print "DIALOG: <kind> <details>" and
//   take the next command, "answer TEXT" or "cancel" (unattended_commands.h);
// - windows report "WINDOW: <name> <width>x<height>" and details once shown,
//   "MEMO: " + every line a log memo receives and "READY: <name>" once a
//   click's work is done; a worker's failure is left to its memo line.
// Main thread.
#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace unattended {

// Installs all of the above (platform::setMessageBoxes, setDialogs,
// setDocumentOpener, setWindowReports).
void installUnattendedSeams();

// Reads a print answer: "all" gives {0, 0}; "FROM-TO" with
// 1 <= FROM <= TO <= pageCount gives {FROM, TO}; anything else nothing.
std::optional<std::pair<int, int>> parsePageRange(const QString& answer, int pageCount);

}  // namespace unattended
