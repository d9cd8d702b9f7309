// What a window tells a driver of the program (the unattended commands'
// "state NAME", src/unattended) beyond what its Qt type does: the preview's
// pages, a view's zoom. A widget that has such fields implements
// UnattendedState; the driver finds it by name and asks. Main thread.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace platform {

// The key=value pairs of a "STATE:" line, in order, values as printed.
using StateFields = QList<QPair<QString, QString>>;

class UnattendedState {
  public:
    virtual ~UnattendedState() = default;
    virtual void addUnattendedState(StateFields& fields) const = 0;
};

}  // namespace platform
