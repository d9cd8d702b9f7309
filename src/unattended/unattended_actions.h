// The person's actions behind the unattended commands: finding a widget or
// action by object name among the program's windows, clicking it, typing
// into it, sending keys, opening its context menu, reading its state or
// waiting for it, closing the active window. Each returns an empty text when
// done, else the reason it was not (nothing is changed then). Main thread.
#pragma once

#include <QString>

namespace unattended {

QString clickNamed(const QString& name);
// text is already unescaped; '\n' breaks the line of a memo.
QString typeInto(const QString& name, const QString& text);
QString sendKeys(const QString& keys);
// On success line holds the whole "STATE:" line, less its prefix.
QString describeState(const QString& name, QString& line);
// Opens the context menu of the named control as a right click in its
// middle does (the menu stays open: "key Esc" or "close" shuts it).
QString openContextMenu(const QString& name);
// Lets the program run until "state NAME" shows expected ("KEY=VALUE", the
// value as printed) or 10 s have passed; the commands read meanwhile wait.
QString waitForState(const QString& name, const QString& expected);
QString closeActiveWindow();

}  // namespace unattended
