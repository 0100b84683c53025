// What the page draws, taken from the model after every event: the sprites' places as numbers
// the page's script reads straight from the module's memory, and the rest (the background, the
// labels, the menus' state, the pointer) as a little JSON. A frame number that changes only when
// something shown has changed lets the script skip drawing an unchanged frame.
#pragma once

#include <array>
#include <string>

#include "model/model.h"

namespace tarvolin::web {

// Each sprite as six numbers: what it is, whether it shows, then left, top, width and height in
// twips. What it is: kPaddle, kBall, kBrick + its row (1 to 6, the row's picture), kWall (drawn
// red) or kBottomWall (grey). They stand in drawing order: the bricks row by row from the top, the
// walls, the balls, the paddle.
inline constexpr int kPaddle = 0, kBall = 1, kBrick = 10, kWall = 20, kBottomWall = 21;
inline constexpr int kSpriteNumbers = 6;
inline constexpr int kSprites = 90 + 4 + 8 + 1;

class FrameWatch {
  public:
    // Takes the frame of `m`; returns the frame number, new when anything shown has changed.
    int Take(const Model& m);
    const float* Sprites() const { return sprites_.data(); }
    const char* Status() const { return status_.c_str(); }

  private:
    std::array<float, kSprites * kSpriteNumbers> sprites_{};
    std::string status_;
    int number_ = 0;
};

// The tables the page builds its window from, as JSON: the menus and their items (flow/menu.h),
// the windows' titles and the welcome window's texts (model/texts.h), and the looks the playfield
// is drawn with (model/looks.h: the labels with their fixed texts, the faces, the walls' colours).
std::string PageTables();

} // namespace tarvolin::web
