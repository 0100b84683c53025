// Brick collisions and scoring: at most one brick per step. The brick tests are inclusive (a ball
// touching a brick along an edge or at a corner hits it), unlike the strict wall tests.
#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

namespace {

struct RowRule {
    std::int16_t points;
    bool boosts; // the top two rows speed the ball up by half, once per served ball
};
// From the top row down (Image6 .. Image1): the top two rows score 3, the middle two 2, the
// bottom two 1.
constexpr std::array<RowRule, 6> kRowRules = {
    {{3, true}, {3, true}, {2, false}, {2, false}, {1, false}, {1, false}}};

bool Touches(const Sprite& brick, const Sprite& ball) {
    return brick.Bottom() >= ball.Top && ball.Bottom() >= brick.Top && brick.Right() >= ball.Left &&
           ball.Right() >= brick.Left;
}

// Bounces the ball off the brick by where it came from: its place before this step's move.
// Equality counts as having been outside.
void Rebound(Model& m, const Sprite& brick, const Sprite& ball) {
    const double prevLeft = double(ball.Left) - m.BallDX;
    const double prevTop = double(ball.Top) - m.BallDY;
    const bool fromLeft = SumF(prevLeft, ball.Width) <= brick.Left;
    const bool fromRight = brick.Right() <= Single(prevLeft);
    const bool fromBelow = brick.Bottom() <= Single(prevTop);
    const bool fromAbove = SumF(prevTop, ball.Height) <= brick.Top;
    const bool horizontal = fromLeft || fromRight;
    const bool vertical = fromBelow || fromAbove;
    // A diagonal approach onto a corner, or a brick that moved into the ball, turns both ways.
    if (horizontal || !vertical) m.BallDX = static_cast<std::int16_t>(-m.BallDX);
    if (vertical || !horizontal) m.BallDY = static_cast<std::int16_t>(-m.BallDY);
}

} // namespace

void CheckBrickHits(Model& m) {
    const Sprite& ball = m.Ball(m.BallIndex);
    // Lowest index first; within an index, top row first. A wall bounce this step rules out
    // any brick, so a ball is never reversed twice in one step.
    for (std::size_t index = 0; index < kBricksPerRow && !m.BouncedThisStep; ++index) {
        for (std::size_t row = 0; row < kRowsTopDown.size(); ++row) {
            Sprite& brick = m.RowFromTop(row)[index];
            if (!brick.Visible || !Touches(brick, ball)) continue;
            Rebound(m, brick, ball);
            m.BouncedThisStep = true;
            brick.Visible = false;
            const RowRule& rule = kRowRules[row];
            if (rule.boosts && !m.BallBoosted) {
                m.BallDX = CInt(m.BallDX * 1.5);
                m.BallDY = CInt(m.BallDY * 1.5);
                m.BallBoosted = true;
            }
            m.Score = static_cast<std::int16_t>(m.Score + rule.points);
            break;
        }
    }
    m.lblScore.Caption = std::to_string(m.Score);
}

} // namespace tarvolin
