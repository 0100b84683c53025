// The 45 levels: five cycles of nine. A level's place in its cycle picks its layout and
// background; every cycle's end narrows the paddle to two thirds.
#include "flow/handlers.h"
#include "model/layouts.h"
#include "model/numeric.h"
#include "model/stages.h"

namespace tarvolin {

void CompleteLevel(Game& g) {
    const std::int16_t L = g.Level;
    const int r = L % 9;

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

    // The end of a cycle: back to the starfield, and a paddle two thirds as wide.
    if (L == 9 || L == 18 || L == 27 || L == 36) {
        g.WindowPicture = Picture::imgBack1;
        g.imgPaddle.Width = Single(double(g.imgPaddle.Width) * 2 / 3);
    }

    if (L == 45) {
        g.host.ShowMessage("Congratulations!\r\n\r\nYou are such a winner!\r\n\r\n"
                           "You have beaten all 45 levels!",
                           kGameBoxTitle);
        mnuEnd_Click(g);
        mnuHigh_Click(g);
        return;
    }

    // The caption runs one ahead of Level until the continue: that is how the serve knows a
    // completed level is waiting.
    g.lblLevel.Caption = NumberCaption(CaptionValue(g.lblLevel.Caption) + 1);
    if (r == 3) g.WindowPicture = Picture::imgBack2;
    if (r == 6) g.WindowPicture = Picture::imgBack3;
    LayBricks(g, r <= 2 ? Layout::Standard : r <= 5 ? Layout::Staggered : Layout::Zigzag);
    g.Ball(g.BallIndex).Visible = false;
    g.lblContinue.Visible = true;
    RestoreShrunkPaddle(g);
}

} // namespace tarvolin
