// The viewer's PDF view: Qt's QPdfView with the search hits painted over the
// pages in a translucent yellow, which the Qt 6.4 view cannot do itself. The
// hit rectangles (in page points) are placed with the view's own page
// layout: pages one under the other, centred across the viewport, sized by
// the zoom factor at the screen's logical resolution. Owned by the viewer
// window; main thread.
#pragma once

#include <QList>
#include <QPdfLink>
#include <QPdfView>

#include "platform/unattended_commands.h"

class VisaoPdf : public QPdfView, public platform::UnattendedState {
    Q_OBJECT

  public:
    explicit VisaoPdf(QWidget* parent = nullptr);

    // The hits to highlight; empty clears them.
    void setDestaques(const QList<QPdfLink>& destaques);
    // Where a rectangle of page (in points) is drawn, in viewport pixels.
    QRectF areaNaVisao(int page, const QRectF& retanguloPontos) const;

    void addUnattendedState(platform::StateFields& fields) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect geometriaDaPagina(int page) const;

    QList<QPdfLink> destaques_;
    int destaquesPintados_ = 0;  // hit rectangles drawn by the last paint
};
