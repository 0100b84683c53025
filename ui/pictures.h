// The game's pictures, compiled in as resources. On a screen with more than one device pixel
// per logical pixel the double-size drawings are used, so nothing is drawn blurred.
#pragma once

#include <array>

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "model/model.h"

namespace tarvolin::ui {

// One picture for a device pixel ratio: NAME.png at 1, NAME@2x.png above 1.
QPixmap LoadPicture(const QString& name, qreal dpr);

// The window icon, at every size the icon theme has (16 to 256 pixels).
QIcon AppIcon();

// The entirely transparent pointer of the game's window and elements.
QCursor BlankPointer();

class Pictures {
  public:
    // Loads the pictures for a device pixel ratio; does nothing if they are loaded for it.
    void Prepare(qreal dpr);

    QPixmap ball, paddle;
    std::array<QPixmap, 6> bricks; // bricks[k] is the picture of row Image(k + 1)

    // The background picture of imgBack1 .. imgBack3, decoded when it is first asked for; the
    // one shown before is let go. Null for none.
    const QPixmap* Back(Picture p);

  private:
    qreal dpr_ = 0;
    QPixmap back_;
    Picture backShown_ = Picture::None;
};

} // namespace tarvolin::ui
