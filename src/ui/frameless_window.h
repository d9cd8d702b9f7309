// The look every small job window shares (the waiting window, the FTP and
// SMS windows): borderless, a title panel in RGB (75, 97, 111) over a body
// in RGB (23, 45, 58), a flat close button at the title's right end, and
// dragging by the title panel or its label. Main thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QObject>
#include <QSize>
#include <QString>

class QLabel;
class QToolButton;

namespace ui {

inline const QColor kTitlePanelColour(75, 97, 111);
inline const QColor kWindowBodyColour(23, 45, 58);
inline constexpr int kTitlePanelHeight = 43;

// A panel filled with colour; Raised and Sunken panels get a one-pixel bevel.
QFrame* newPanel(QWidget* parent, const QColor& colour, QFrame::Shadow shadow, const char* name);
// The flat 41 x 37 close button with its white cross, inside the title
// panel; under the mouse its background turns a shade lighter than the
// panel, never so light that the cross disappears.
QToolButton* newCloseButton(QWidget* titlePanel, const char* name);
// A font of that family at a size in pixels.
QFont fontInPixels(const char* family, int pixels, bool italic);

// The parts of a job window that shows progress (the FTP and SMS windows):
// the title panel with its italic title and close button, the body panel
// with the large "Aguarde" and a message line in white. The members carry
// the names of the windows' components.
struct JobWindowParts {
    QFrame* pnlTop = nullptr;
    QLabel* lblTittle = nullptr;
    QToolButton* btnClose = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* lbl_aguarde = nullptr;
    QLabel* lbl_msg = nullptr;
};
// Builds them on window, whose client area is client, and lets the title
// drag the window. The caller connects the close button.
JobWindowParts buildJobWindow(QWidget* window, QSize client, const QString& title,
                              const QString& message);

// Moves the window to the centre of its screen's available area.
void centreOnScreen(QWidget* window);

// Installed on the title panel and its label: any mouse button pressed on
// them drags the window, as the system does for a caption. Owned by the window.
class TitleDrag : public QObject {
  public:
    explicit TitleDrag(QWidget* window);
    void watch(QWidget* part);

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    QWidget* window_;
};

}  // namespace ui
