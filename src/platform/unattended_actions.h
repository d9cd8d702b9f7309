// The person's actions behind the unattended commands: finding a widget or
// action by object name among the program's windows, clicking it, typing
// into it, sending keys, reading its state, closing the active window. Each
// returns an empty text when done, else the reason it was not (nothing is
// changed then). Main thread.
#pragma once

#include <QString>

namespace platform {

QString clickNamed(const QString& name);
// text is already unescaped; '\n' breaks the line of a memo.
QString typeInto(const QString& name, const QString& text);
QString sendKeys(const QString& keys);
// On success line holds the whole "STATE:" line, less its prefix.
QString describeState(const QString& name, QString& line);
QString closeActiveWindow();

}  // namespace platform
