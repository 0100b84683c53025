#include "ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace tarvolin::ui {

QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry(), client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

namespace {

// The frame the window manager put around the last window it framed. The game's windows all
// get the same kind of frame, so a window about to open can be centred with the frame it will
// get, before the window manager has framed it.
QMargins lastFrame;

// Where the frame's top-left goes for the window and its frame to sit in the middle of the
// screen's free area. (A window's position is its frame's, so the window manager puts the frame
// there.) A window taller or wider than that area starts at its top or left edge instead: the
// title bar and the menu bar stay on the screen and only the bottom or the right is cut off.
QPoint CentredFrame(const QWidget& window, const QMargins& frame) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return window.pos();
    const QRect area = screen->availableGeometry();
    const QSize spare = (area.size() - window.size().grownBy(frame)).expandedTo(QSize(0, 0));
    return area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2);
}

// Waits for the window manager to frame a window just shown, then centres it once more with its
// real frame, if that differs from the one it was centred with. Without a window manager there
// is no frame and nothing moves. The wait ends after a few seconds, so a frame that comes much
// later (a window manager started afterwards) never moves a window the player may have placed.
class FrameCentring : public QObject {
  public:
    FrameCentring(QWidget& window, const QMargins& assumed)
        : QObject(&window), window_(window), assumed_(assumed) {
        window.installEventFilter(this);
        QTimer::singleShot(3000, this, [this] { deleteLater(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Framing moves the client area inside the frame: the window sees a move.
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
        const QMargins frame = FrameOf(window_);
        if (frame.isNull()) return false;
        lastFrame = frame;
        window_.removeEventFilter(this);
        deleteLater();
        if (frame != assumed_) window_.move(CentredFrame(window_, frame));
        return false;
    }

  private:
    QWidget& window_;
    QMargins assumed_;
};

} // namespace

void CentreOnScreen(QWidget& window) {
    const QMargins frame = window.isVisible() ? FrameOf(window) : lastFrame;
    window.move(CentredFrame(window, frame));
    if (!window.isVisible()) new FrameCentring(window, frame);
}

QMargins ExpectedFrame() {
    return lastFrame.isNull() ? kLargestFrame : lastFrame;
}

} // namespace tarvolin::ui
