/*
 * Builds a title panel and close button on a plain QWidget and compares their size, icon and
 * rendered colours with fixed values, then checks where centreOnScreen puts a window.
 */
#include "ui/frameless_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QToolButton>

TEST(FramelessWindowTest, CloseButtonHasItsPictureAndSize) {
    QWidget window;
    QFrame* title = ui::newPanel(&window, ui::kTitlePanelColour, QFrame::Raised, "pnlTop");
    QToolButton* closeButton = ui::newCloseButton(title, "sbtnClose");
    EXPECT_EQ(closeButton->size(), QSize(41, 37));
    EXPECT_FALSE(closeButton->icon().pixmap(24, 24).isNull());
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(75, 97, 111));
}

// The cross must stay visible when the mouse is over the button.
TEST(FramelessWindowTest, CloseButtonCrossStaysVisibleUnderTheMouse) {
    QWidget window;
    window.resize(100, 43);
    QFrame* title = ui::newPanel(&window, ui::kTitlePanelColour, QFrame::Raised, "pnlTop");
    title->setGeometry(0, 0, 100, 43);
    QToolButton* closeButton = ui::newCloseButton(title, "sbtnClose");
    window.show();
    for (bool underMouse : {false, true}) {
        // The style takes its hover state from this attribute, so grab() paints the hover look
        // without moving a real pointer.
        closeButton->setAttribute(Qt::WA_UnderMouse, underMouse);
        const QImage image = closeButton->grab().toImage();
        const int background = qGray(image.pixel(2, 2));
        // A background of 75, 97, 111 has a qGray of 91, so the cross would need more than 151 to
        // pass.
        const int cross = qGray(image.pixel(image.width() / 2, image.height() / 2));
        EXPECT_LT(background, 170) << "sob o mouse: " << underMouse;
        EXPECT_GT(cross - background, 60) << "sob o mouse: " << underMouse;
    }
}

TEST(FramelessWindowTest, WindowIsCentredOnItsScreen) {
    QWidget window;
    window.resize(221, 165);
    ui::centreOnScreen(&window);
    const QRect screen = window.screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so an exact match can miss by one.
    EXPECT_LE(qAbs(window.geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(qAbs(window.geometry().center().y() - screen.center().y()), 1);
}
