// Completing a level: an extra ball, then the next level laid by its place in the nine-level
// cycle, or victory after the last.
#include "flow/handlers.h"
#include "model/cycle.h"
#include "model/layouts.h"
#include "model/numeric.h"
#include "model/stages.h"
#include "model/texts.h"

namespace tarvolin {

void CompleteLevel(Game& g) {
    const std::int16_t L = g.Level;

    // The extra ball: the ball in play moves one slot up, leaving its old slot in the reserve
    // row. At most seven are held.
    if (g.BallIndex < 7) {
        Sprite& ball = g.Ball(g.BallIndex);
        Sprite& next = g.Ball(g.BallIndex + 1);
        next.Left = ball.Left;
        next.Top = ball.Top;
        next.Visible = true;
        PlaceInReserve(ball, g.BallIndex);
        ++g.BallIndex;
    }

    if (L == kLastLevel) {
        g.host.ShowMessage(kVictoryText, kGameBoxTitle);
        mnuEnd_Click(g);
        mnuHigh_Click(g);
        return;
    }

    // The next level, by its place in the cycle. A new cycle begins with a paddle two thirds as
    // wide.
    const LevelPlace next = PlaceOf(L + 1);
    if (next.beginsCycle) g.imgPaddle.Width = Single(double(g.imgPaddle.Width) * 2 / 3);
    // The caption runs one ahead of Level until the continue: that is how the serve knows a
    // completed level is waiting.
    g.lblLevel.Caption = NumberCaption(CaptionValue(g.lblLevel.Caption) + 1);
    if (next.showsBackground) g.WindowPicture = next.background;
    LayBricks(g, next.layout);
    g.Ball(g.BallIndex).Visible = false;
    g.lblContinue.Visible = true;
    RestoreShrunkPaddle(g);
}

} // namespace tarvolin
