/*
 * Builds the shared frame of the small job windows out of plain Qt widgets. buildJobWindow places
 * a title panel and a body panel by fixed pixel geometry, fills them with white labels and a close
 * button, and returns the pointers; the widgets belong to their Qt parents. Since such a window
 * has no system caption, a TitleDrag event filter on the title parts hands mouse presses to the
 * window system as a move.
 */
#include "ui/frameless_window.h"

#include <QLabel>

#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

// Resources of a static library are registered by hand, outside any namespace.
static void loadPictures() {
    Q_INIT_RESOURCE(imagens);
}

namespace ui {

QFrame* newPanel(QWidget* parent, const QColor& colour, QFrame::Shadow shadow, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(shadow == QFrame::Plain ? 0 : 1);
    // Without this the panel would not paint its own background and the palette colour set below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QToolButton* newCloseButton(QWidget* titlePanel, const char* name) {
    // Comes before the icon is made, because its ":/imagens" path resolves only once the resource
    // is registered.
    loadPictures();
    auto* button = new QToolButton(titlePanel);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // The style's own hover panel is near white, which hides the white cross.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                       "QToolButton:pressed { background: rgba(0, 0, 0, 60); }"));
    button->setIcon(QIcon(QStringLiteral(":/imagens/fechar.svg")));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(41, 37);
    return button;
}

void centreOnScreen(QWidget* window) {
    if (QScreen* screen = window->screen()) {
        // On a free area of 1920 x 1040 at the origin, a 415 x 350 window goes to (959 - 207, 519
        // - 174) = (752, 345). Without a screen the window stays where it is.
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

TitleDrag::TitleDrag(QWidget* window) : QObject(window), window_(window) {}

void TitleDrag::watch(QWidget* part) {
    part->installEventFilter(this);
}

bool TitleDrag::eventFilter(QObject* object, QEvent* event) {
    // The native window exists only once the widget has been created on the platform, hence the
    // null test. The press is consumed even then, so the watched part does not handle it.
    if (event->type() == QEvent::MouseButtonPress) {
        if (QWindow* nativeWindow = window_->windowHandle()) {
            nativeWindow->startSystemMove();
        }
        return true;
    }
    return QObject::eventFilter(object, event);
}

QFont fontInPixels(const char* family, int pixels, bool italic) {
    QFont font{QLatin1String(family)};
    // A pixel size does not follow the screen's DPI, which keeps texts in step with the fixed
    // pixel geometry of the windows.
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

namespace {

QLabel* whiteLabel(QWidget* parent, const QString& text, const QFont& font, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

}  // namespace

JobWindowParts buildJobWindow(QWidget* window, QSize client, const QString& title,
                              const QString& message) {
    JobWindowParts parts;
    parts.pnlTop = newPanel(window, kTitlePanelColour, QFrame::Raised, "pnlTop");
    parts.pnlTop->setGeometry(0, 0, client.width(), kTitlePanelHeight);
    parts.lblTittle = whiteLabel(parts.pnlTop, title, fontInPixels("Arial", 24, true), "lblTittle");
    parts.lblTittle->move(8, 7);
    parts.lblTittle->adjustSize();
    parts.btnClose = newCloseButton(parts.pnlTop, "btnClose");
    // For a client width of 415 the button sits at 415 - 41 - 1 = 373, one pixel short of the
    // right edge.
    parts.btnClose->move(client.width() - parts.btnClose->width() - 1, 3);

    parts.Panel1 = newPanel(window, kWindowBodyColour, QFrame::Plain, "Panel1");
    parts.Panel1->setGeometry(0, kTitlePanelHeight, client.width(),
                              client.height() - kTitlePanelHeight);
    parts.lbl_aguarde = whiteLabel(parts.Panel1, QStringLiteral("Aguarde"),
                                   fontInPixels("Tahoma", 27, false), "lbl_aguarde");
    parts.lbl_aguarde->setGeometry(10, 2, client.width() - 20, 34);
    parts.lbl_msg = whiteLabel(parts.Panel1, message, fontInPixels("Arial", 11, true), "lbl_msg");
    parts.lbl_msg->setGeometry(12, 38, client.width() - 24, 18);

    // The label covers part of the panel and receives its own presses, so both are watched. The
    // filter is a child of window and is deleted with it.
    auto* drag = new TitleDrag(window);
    drag->watch(parts.pnlTop);
    drag->watch(parts.lblTittle);
    return parts;
}

}  // namespace ui
