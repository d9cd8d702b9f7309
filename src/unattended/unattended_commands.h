// Unattended commands: in unattended mode the program reads standard input,
// one UTF-8 command a line, and carries each out on the main thread as the
// person's action: click NAME, type NAME TEXT, key KEYS, menu NAME, state
// NAME, wait NAME KEY=VALUE, close, and answer TEXT / cancel while a dialog
// waits (see unattended_seams.h). A command that cannot be carried out
// prints "ERR: " + the reason and changes nothing.
// The reader is a thread of its own; every command runs on the main thread.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/unattended_state.h"

namespace unattended {

using platform::StateFields;

// Starts reading standard input; call once the QApplication exists (the
// start-up does so when the program is unattended). End of input stops the
// reader and nothing else.
void startUnattendedCommands();

// Carries out, in order, the lines read so far (the reader posts this to
// the main thread). Stops after a dialog's answer until its caller has
// acted on it, so "answer" then "close" closes after the file is saved.
void runQueuedCommands();

// Carries out one command line now. Main thread (the reader posts here;
// tests call it directly).
void runUnattendedCommand(const QString& line);

// Escapes a value of a "STATE:" line: \ tab CR LF | as \\ \t \r \n \|.
QString escapeStateValue(const QString& value);

// Prints "DIALOG: " + description and runs the event loop until the next
// command is "answer TEXT" (returns TEXT) or "cancel" (returns nothing).
// check returns an empty text for an answer it accepts, else the reason,
// which is printed as an "ERR: " line while the dialog goes on waiting.
// Main thread; dialogs do not nest.
std::optional<QString> waitForDialogAnswer(
    const QString& description, const std::function<QString(const QString&)>& check = {});

// Lets the window system deliver what it has pending (a window becoming
// active) until done() is true or limitMs have passed; the commands read
// meanwhile wait their turn. Main thread.
void waitForWindowSystem(const std::function<bool()>& done, int limitMs);

}  // namespace unattended
