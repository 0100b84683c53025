// The main window's area below the menu bar. The playfield stands in it at the largest scale at
// which it fits whole (ui/screen_fit.h), centred, and the margin around it is the window's own
// black. The area grows and shrinks with the window; the playfield follows.
#pragma once

#include <QWidget>

namespace tarvolin::ui {

class GameView;

class FieldArea : public QWidget {
  public:
    // Takes the playfield in as its one child.
    FieldArea(GameView& view, QWidget* parent = nullptr);

    // The size the area asks for: the playfield at the scale the window opens at (its own size,
    // or smaller on a small screen). The window then opens at this size.
    void SetOpeningScale(double scale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    GameView& view_;
    double openingScale_ = 1.0;
};

} // namespace tarvolin::ui
