#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/unattended.h"

namespace platform {

namespace {

class DesktopMessageBoxes : public MessageBoxes {
  public:
    void show(const QString& text, MessageIcon icon) override {
        if (isUnattended() || QApplication::instance() == nullptr) {
            printUnattendedLine(QStringLiteral("MSG: "), text);
            return;
        }
        const QString title = QApplication::applicationName();
        switch (icon) {
            case MessageIcon::Information:
                QMessageBox::information(nullptr, title, text);
                break;
            case MessageIcon::Warning:
                QMessageBox::warning(nullptr, title, text);
                break;
            case MessageIcon::Error:
                QMessageBox::critical(nullptr, title, text);
                break;
        }
    }
};

std::unique_ptr<MessageBoxes>& installed() {
    static std::unique_ptr<MessageBoxes> boxes = std::make_unique<DesktopMessageBoxes>();
    return boxes;
}

}  // namespace

void showMessage(const QString& text, MessageIcon icon) {
    installed()->show(text, icon);
}

void setMessageBoxes(std::unique_ptr<MessageBoxes> boxes) {
    installed() = boxes ? std::move(boxes) : std::make_unique<DesktopMessageBoxes>();
}

}  // namespace platform
