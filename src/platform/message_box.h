// Message boxes, the seam through which every job tells the user something.
// The real implementation shows a modal box; the unattended driver
// (src/unattended) installs one that prints a "MSG: " line, and tests may
// install their own. Main thread only.
#pragma once

#include <QString>
#include <memory>

namespace platform {

enum class MessageIcon { Information, Warning, Error };

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows text and returns once the user has acknowledged it.
    virtual void show(const QString& text, MessageIcon icon) = 0;
};

// Shows a message box through the installed implementation.
void showMessage(const QString& text, MessageIcon icon = MessageIcon::Information);
// Installs an implementation (nullptr restores the real one).
void setMessageBoxes(std::unique_ptr<MessageBoxes> boxes);

}  // namespace platform
