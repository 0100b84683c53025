// Moving bricks. On six of the nine levels of a cycle the bricks move while the ball is in play:
// the uniform scroll (every row slides left and wraps round to the right), the graded scroll (the
// upper rows faster) and the drop (the wall steps down after certain paddle hits). Which motion a
// level has is decided by its place in the nine-level cycle.
#include "model/cycle.h"
#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

namespace {

// The main window's outer width: the client area (11160) and a 45-twip frame on each side. A
// brick that has wholly left the field on the left reappears W + 700 further right.
constexpr double kWindowWidth = 11250;
constexpr double kWrapDistance = kWindowWidth + 700;
// A dropped brick whose Top passes this sinks out of play.
constexpr float kDropFloor = 7200;
constexpr float kDropStep = 100;

// Twips per scroll pass by row, from the top row down (Image6 .. Image1).
using RowSteps = std::array<float, 6>;
constexpr RowSteps kUniformScroll = {100, 100, 100, 100, 100, 100};
constexpr RowSteps kGradedScroll = {150, 150, 100, 100, 50, 50};

void Scroll(Model& m, const RowSteps& steps) {
    for (std::size_t c = 0; c < kBricksPerRow; ++c) {
        for (std::size_t row = 0; row < kRowsTopDown.size(); ++row) {
            Sprite& brick = m.RowFromTop(row)[c];
            brick.Left = Single(double(brick.Left) - steps[row]);
        }
        for (std::size_t row = 0; row < kRowsTopDown.size(); ++row) {
            Sprite& brick = m.RowFromTop(row)[c];
            if (brick.Right() < 0) brick.Left = Single(double(brick.Left) + kWrapDistance);
        }
    }
}

// Paddle hits after which the wall drops: 5, 9, ... 25, then every odd count from 27 to 93.
bool OnDropSchedule(std::int32_t hits) {
    if (hits >= 5 && hits <= 25) return (hits - 5) % 4 == 0;
    return hits > 25 && hits < 94 && hits % 2 != 0;
}

void Drop(Model& m) {
    for (std::size_t c = 0; c < kBricksPerRow; ++c) {
        // Bottom row first; a brick that sinks too low vanishes, scoring nothing.
        for (std::size_t row = kRowsTopDown.size(); row-- > 0;) {
            Sprite& brick = m.RowFromTop(row)[c];
            brick.Top = Single(double(brick.Top) + kDropStep);
        }
        for (std::size_t row = kRowsTopDown.size(); row-- > 0;) {
            Sprite& brick = m.RowFromTop(row)[c];
            if (brick.Top > kDropFloor) brick.Visible = false;
        }
    }
    m.ShiftDone = true; // one drop per paddle-hit count
}

} // namespace

void MoveBricks(Model& m) {
    switch (PlaceOf(m.Level).motion) {
    case BrickMotion::UniformScroll:
        if (m.StepCount % 2 == 0) Scroll(m, kUniformScroll);
        break;
    case BrickMotion::GradedScroll:
        if (m.StepCount % 2 == 0) Scroll(m, kGradedScroll);
        break;
    case BrickMotion::Drop:
        if (OnDropSchedule(m.PaddleHits) && !m.ShiftDone) Drop(m);
        break;
    case BrickMotion::None: break;
    }
}

} // namespace tarvolin
