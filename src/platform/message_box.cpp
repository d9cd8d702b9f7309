#include "platform/message_box.h"

#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <cstdio>

namespace platform {

namespace {

// Before the application object exists there is no box to show: the text
// goes to standard error as one line, CR and LF written as \r and \n.
void printWithoutApplication(const QString& text) {
    QString line = text;
    line.replace(u'\r', QStringLiteral("\\r"));
    line.replace(u'\n', QStringLiteral("\\n"));
    std::fprintf(stderr, "MSG: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

class DesktopMessageBoxes : public MessageBoxes {
  public:
    void show(const QString& text, MessageIcon icon) override {
        if (QApplication::instance() == nullptr) {
            printWithoutApplication(text);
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
