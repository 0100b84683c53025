/*
 * Hosts the playfield widget, placing and scaling it on each resize through PlaceField, and paints
 * only the black margins around it; its size hints come from ScaledField at the opening scale and
 * at the smallest scale.
 */
#include "ui/field_area.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/game_view.h"
#include "ui/screen_fit.h"
#include "ui/units.h"

namespace tarvolin::ui {

FieldArea::FieldArea(GameView& view, QWidget* parent) : QWidget(parent), view_(view) {
    view_.setParent(this);
    setAttribute(Qt::WA_OpaquePaintEvent); // the margins are painted black in full
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FieldArea::SetOpeningScale(double scale) {
    openingScale_ = scale;
    // Lets the layout pick up the new sizeHint.
    updateGeometry();
}

QSize FieldArea::sizeHint() const {
    return ScaledField(kClientSize, openingScale_);
}

QSize FieldArea::minimumSizeHint() const {
    return ScaledField(kClientSize, kSmallestScale);
}

void FieldArea::resizeEvent(QResizeEvent*) {
    const FieldPlace place = PlaceField(size(), kClientSize);
    view_.SetScale(place.scale);
    view_.setGeometry(place.rect);
}

void FieldArea::paintEvent(QPaintEvent* event) {
    // Only the margins: the playfield paints itself.
    QPainter p(this);
    // The repaint region minus the playfield's rectangle leaves just the margins to fill.
    for (const QRect& r : event->region() - QRegion(view_.geometry())) p.fillRect(r, Qt::black);
}

} // namespace tarvolin::ui
