// The main window's game state, under the names every rule uses. All geometry is in twips
// (1/1440 inch, 15 per pixel), measured from the client area's top-left corner, y downwards.
// The window's elements whose visible, checked or enabled state doubles as game state live
// here too, as plain data: the windows only draw and mirror them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "model/texts.h"

namespace tarvolin {

// An element of the playfield: an axis-aligned rectangle in single-precision twips.
struct Sprite {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;

    // Edges, formed at double precision and rounded to single precision, as every comparison
    // of a sum of coordinates requires.
    float Right() const { return static_cast<float>(double(Left) + Width); }
    float Bottom() const { return static_cast<float>(double(Top) + Height); }

    bool operator==(const Sprite&) const = default;
};

struct Label {
    bool Visible = true;
    std::string Caption;
    bool operator==(const Label&) const = default;
};

struct MenuItem {
    bool Checked = false;
    bool Enabled = true;
    bool operator==(const MenuItem&) const = default;
};

enum class Picture { None, imgBack1, imgBack2, imgBack3 };
enum class MousePointer { arrow, hidden };

using BrickRow = std::array<Sprite, 15>;

// What the high-score board last read as a score: nothing yet, a number, or a text.
using BoardValue = std::variant<std::monostate, double, std::string>;

// Playfield geometry that no rule changes.
namespace geometry {
inline constexpr float kClientWidth = 11160, kClientHeight = 9480;
inline constexpr float kBallWidth = 300, kBallHeight = 315;
inline constexpr float kBrickWidth = 600, kBrickHeight = 240;
inline constexpr float kPaddleLeft = 4500, kPaddleTop = 8040, kPaddleWidth = 2187,
                       kPaddleHeight = 220;
// The reserve row of extra balls in the status strip: imgBall(i) at 1755 + 360 * i, 8880.
inline constexpr float kReserveLeft = 1755, kReserveStep = 360, kReserveTop = 8880;
// The right wall's Left as a fixed number: the restore of a shrunk paddle uses this, not the wall.
inline constexpr float kRightWallLeft = 11025;
} // namespace geometry

// The high-score table holds a block of kBlockSlots slots for each of the kBallSpeedCount ball
// speeds, in slots 1 to kSlots (slot 0 is never used). The speeds themselves, one row each, are
// kBallSpeeds in model/speeds.h, whose rows these counts follow.
inline constexpr int kBallSpeedCount = 4;
inline constexpr int kBlockSlots = 5;
inline constexpr int kSlots = kBallSpeedCount * kBlockSlots;
// A column of the table, slot k at index k.
using ScoreColumn = std::array<std::int16_t, kSlots + 1>;
using NameColumn = std::array<std::string, kSlots + 1>;

struct Model {
    Model();

    // The walls: the ball and the paddle use their inner edges (x 135 and 11025, y 135 and 8520).
    Sprite lftWall{0, 0, 135, 8655, true};
    Sprite rhtWall{11025, 0, 135, 8655, true};
    Sprite topWall{0, 0, 11160, 135, true};
    Sprite botWall{0, 8520, 11160, 135, true};

    Sprite imgPaddle{geometry::kPaddleLeft, geometry::kPaddleTop, geometry::kPaddleWidth,
                     geometry::kPaddleHeight, false};
    // The ball in play is the visible ball with the highest index; the visible ones below it
    // wait in the reserve row.
    std::array<Sprite, 8> imgBall;
    // imgBall(i) for a ball index: the index is held inside the eight slots, so a state set up by
    // hand cannot reach outside them (in play it is always 0 to 7).
    Sprite& Ball(int i) { return imgBall[static_cast<unsigned>(i) & 7u]; }
    const Sprite& Ball(int i) const { return imgBall[static_cast<unsigned>(i) & 7u]; }
    // Six rows of fifteen bricks; Image6 is the top row of the standard layout.
    BrickRow Image1, Image2, Image3, Image4, Image5, Image6;
    // The row Image<n> for n = 1 to 6, and brick c of it: Brick(6, 0) is Image6(0).
    BrickRow& Row(int n);
    const BrickRow& Row(int n) const;
    Sprite& Brick(int row, int c) { return Row(row)[static_cast<std::size_t>(c)]; }
    const Sprite& Brick(int row, int c) const { return Row(row)[static_cast<std::size_t>(c)]; }
    // Row i counted from the top, the order the collision search, the scroll and the layouts
    // walk them: RowFromTop(0) is Image6, RowFromTop(5) is Image1.
    BrickRow& RowFromTop(std::size_t i);
    const BrickRow& RowFromTop(std::size_t i) const;

    Label lblContinue{false, ""};
    Label lblPaused{false, kPausedCaption};
    Label lblScore{true, "0"};
    Label lblLevel{true, "1"};

    MenuItem mnuNew, mnuEnd{false, false}, mnuPause{false, false}, mnuQuit;
    MenuItem mnuSlow, mnuMedium{true, true}, mnuFast, mnuVfast;
    MenuItem mnuSlowPaddle, mnuMedPaddle{true, true}, mnuFastPaddle;
    MenuItem mnuHigh, mnuRules, mnuAbout;

    Picture WindowPicture = Picture::None;
    MousePointer WindowPointer = MousePointer::arrow;

    // Velocity of the ball in play, twips per step; negative moves left or up.
    std::int16_t BallDX = 0, BallDY = 0;
    std::int32_t StepCount = 0; // running steps since New Game; its parity paces the scroll
    bool StepToggle = false;    // makes every tick after the first run two steps
    bool GameRunning = false;
    std::int16_t Score = 0;
    std::int16_t Level = 0;
    std::int16_t LowestSpeed = 0; // the code of the slowest ball speed of this game (kBallSpeeds)
    std::int16_t KeyHeld = 0;     // key code of the key last pressed and not yet released
    std::int32_t PaddleHits = 0;  // paddle hits since the last serve
    bool ShiftDone = false;       // the bricks already dropped for this PaddleHits value
    bool PaddleShrunk = false;
    bool BouncedThisStep = false;
    bool BallBoosted = false;
    std::int16_t PaddleSpeed = 0; // twips per step
    std::int16_t BallIndex = 0;
    bool ScoresChanged = false;
    std::string PlayerName;
    // The high-score table, slots 1 to kSlots: a block of slots for each ball speed.
    ScoreColumn HighScores{};
    NameColumn HighScoreNames{};
    BoardValue BoardScore;

    bool operator==(const Model&) const = default;
};

// The rows from the top down, as members: the one place the model's six row members are listed.
// The walks over all 90 bricks in every step index this constant table, which the compiler
// folds into fixed offsets.
namespace detail {
inline constexpr std::array<BrickRow Model::*, 6> kRowsFromTop = {
    &Model::Image6, &Model::Image5, &Model::Image4, &Model::Image3, &Model::Image2, &Model::Image1};
} // namespace detail

inline BrickRow& Model::RowFromTop(std::size_t i) {
    return this->*detail::kRowsFromTop[i];
}
inline const BrickRow& Model::RowFromTop(std::size_t i) const {
    return this->*detail::kRowsFromTop[i];
}
inline BrickRow& Model::Row(int n) {
    return RowFromTop(static_cast<std::size_t>(6 - n));
}
inline const BrickRow& Model::Row(int n) const {
    return RowFromTop(static_cast<std::size_t>(6 - n));
}

// The row numbers from the top: kRowsTopDown[i] names the row RowFromTop(i).
inline constexpr std::array<int, 6> kRowsTopDown = {6, 5, 4, 3, 2, 1};
inline constexpr int kBricksPerRow = 15;

// Calls visit(row, c, brick) for all 90 bricks, row by row from the top row (row 6, Image6),
// each row from column 0. (The rules that need another order walk RowFromTop themselves.)
template <typename M, typename Visit>
void ForEachBrick(M& m, Visit&& visit) {
    for (std::size_t i = 0; i < kRowsTopDown.size(); ++i) {
        auto& row = m.RowFromTop(i);
        for (int c = 0; c < kBricksPerRow; ++c) {
            visit(kRowsTopDown[i], c, row[static_cast<std::size_t>(c)]);
        }
    }
}

// Reserve-row position of ball slot i.
inline float ReserveLeft(int i) {
    return geometry::kReserveLeft + geometry::kReserveStep * i;
}

// Puts ball slot i in its place in the reserve row of the status strip.
inline void PlaceInReserve(Sprite& ball, int i) {
    ball.Left = ReserveLeft(i);
    ball.Top = geometry::kReserveTop;
}

// Places a ball on the paddle: centred over it, its bottom edge 90 twips above the paddle's top.
void PlaceOnPaddle(Sprite& ball, const Sprite& paddle);

// True while any brick is still visible, wherever it stands.
bool AnyBrickVisible(const Model& m);

} // namespace tarvolin
