// The game's pictures, compiled in as resources. Where the playfield takes more than one device
// pixel per pixel of its own (a screen at 2x, a maximised or fullscreen window) the double-size
// drawings are used, and beyond twice their size they are enlarged by a whole number, every
// pixel into a square of pixels, so that drawing them at their place only ever makes them
// smaller: nothing is drawn blurred.
#pragma once

#include <array>

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "model/model.h"

namespace tarvolin::ui {

// How many device pixels each pixel of a picture gets for a device pixel ratio: 1 up to 1, 2 up
// to 2, and beyond that the next even number (4 up to 4, 6 up to 6, ...).
int PictureScale(qreal dpr);

// One picture for a device pixel ratio: NAME.png at 1, NAME@2x.png above 1, and above 2 that
// one enlarged by a whole number to PictureScale(dpr).
QPixmap LoadPicture(const QString& name, qreal dpr);

// The window icon, at every size the icon theme has (16 to 256 pixels).
QIcon AppIcon();

// The entirely transparent pointer of the game's window and elements.
QCursor BlankPointer();

class Pictures {
  public:
    // Loads the pictures for a device pixel ratio; does nothing if they are loaded for its
    // PictureScale (a window being resized does not load them at every step).
    void Prepare(qreal dpr);

    QPixmap ball, paddle;
    std::array<QPixmap, 6> bricks; // bricks[k] is the picture of row Image(k + 1)

    // The background picture of imgBack1 .. imgBack3, decoded when it is first asked for; the
    // one shown before is let go. Null for none.
    const QPixmap* Back(Picture p);

  private:
    int scale_ = 0;
    QPixmap back_;
    Picture backShown_ = Picture::None;
};

} // namespace tarvolin::ui
