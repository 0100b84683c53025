// The playfield of the main window: draws the model, and only draws it. After every event the
// window asks it to refresh; it compares what would be drawn with what was drawn last and asks
// for a repaint of the changed places only, so a window where nothing moves costs nothing.
#pragma once

#include <array>
#include <string>

#include <QPoint>
#include <QRegion>
#include <QWidget>

#include "model/model.h"
#include "ui/pictures.h"

namespace tarvolin::ui {

// What the playfield shows, in a form cheap to take and compare after every tick.
struct Frame {
    struct Text {
        bool visible = false;
        std::string caption;
        bool operator==(const Text&) const = default;
    };
    // The paddle, the eight balls and the ninety bricks; the walls never change.
    static constexpr int kItems = 1 + 8 + 90;
    std::array<Sprite, kItems> items;
    std::array<Text, 4> texts; // lblContinue, lblPaused, lblScore, lblLevel
    Picture picture = Picture::None;
    bool operator==(const Frame&) const = default;
};

Frame TakeFrame(const Model& m);
// The places that differ between two frames, in the widget's logical pixels: `dpr` device pixels
// to one of them, the playfield drawn at `scale` times its own size.
QRegion ChangedRegion(const Frame& before, const Frame& after, qreal dpr, qreal scale = 1.0);

class GameView : public QWidget {
  public:
    explicit GameView(const Model& model, QWidget* parent = nullptr);

    // The model may have changed: repaint what changed and set the pointer afresh.
    void Refresh();
    // Draws the playfield at `scale` times its own size, the scale its window's area gives it
    // (ui/field_area.h); the model's places stay in the playfield's own pixels.
    void SetScale(qreal scale);
    qreal Scale() const { return scale_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool OverElement(QPointF pos) const;
    void UpdatePointer();
    // The accessible name and description tell the score, the level, the extra balls and the
    // state of the game (ui/playfield_text.h).
    void UpdateAccessibleText();

    const Model& m_;
    qreal scale_ = 1.0;
    Frame shown_;
    Pictures pictures_;
    QCursor blank_;
    bool blankNow_ = false;
    MousePointer pointerShown_ = MousePointer::arrow;
    bool mouseInside_ = false;
    QPointF mouse_;
    std::string accessibleName_, accessibleDescription_;
};

} // namespace tarvolin::ui
