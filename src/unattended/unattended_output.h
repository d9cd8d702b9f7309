// The unattended driver's lines on standard error: "MSG: ", "OPEN: ",
// "WINDOW: ", "MEMO: ", "READY: ", "DIALOG: ", "STATE: ", "ERR: " followed by
// their text. Any thread.
#pragma once

#include <QString>

namespace unattended {

// One line on standard error, UTF-8, with CR and LF inside text written as
// the two characters \r and \n. Lines from several threads never mix.
void printUnattendedLine(const QString& prefix, const QString& text);

}  // namespace unattended
