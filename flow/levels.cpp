// The 45 levels: five cycles of nine. A level's place in its cycle picks its layout and
// background; every cycle's end narrows the paddle to two thirds.
#include "flow/levels.h"

#include "core/numeric.h"
#include "flow/handlers.h"

namespace tarvolin {

namespace {

// Where brick c of a row stands: Left = left0 + leftStep * c, and
// Top = top0 + topStep * (c mod period), so the tops repeat every `period` columns.
struct RowPlacement {
    float left0, leftStep, top0, topStep;
    int period;
};
using LayoutTable = std::array<RowPlacement, 6>; // Image6 .. Image1

// Six rows 360 twips apart, every column 720 twips wide.
constexpr LayoutTable kStandard = {{{240, 720, 1320, 0, 15},
                                    {240, 720, 1680, 0, 15},
                                    {240, 720, 2040, 0, 15},
                                    {240, 720, 2400, 0, 15},
                                    {240, 720, 2760, 0, 15},
                                    {240, 720, 3120, 0, 15}}};
// Odd columns stand one brick height lower than even ones.
constexpr LayoutTable kStaggered = {{{240, 720, 240, 240, 2},
                                     {240, 720, 720, 240, 2},
                                     {240, 720, 1200, 240, 2},
                                     {240, 720, 1680, 240, 2},
                                     {240, 720, 2160, 240, 2},
                                     {240, 720, 2640, 240, 2}}};
// Image4 and Image3 stand as columns at the sides; the other four rows run as touching bricks
// between them in saw-tooth lines that restart every seven columns, the pairs (Image6, Image5)
// and (Image2, Image1) crossing without overlapping.
constexpr LayoutTable kZigzag = {{{1080, 600, 240, 240, 7},
                                  {1080, 600, 1920, -240, 7},
                                  {480, 0, 240, 240, 15},
                                  {10080, 0, 240, 240, 15},
                                  {1080, 600, 2160, 240, 7},
                                  {1080, 600, 3840, -240, 7}}};

const LayoutTable& TableOf(Layout layout) {
    switch (layout) {
    case Layout::Staggered: return kStaggered;
    case Layout::Zigzag: return kZigzag;
    case Layout::Standard: break;
    }
    return kStandard;
}

} // namespace

void LayBricks(Model& m, Layout layout) {
    const LayoutTable& table = TableOf(layout);
    for (int c = 0; c < 15; ++c) {
        for (std::size_t row = 0; row < 6; ++row) {
            const RowPlacement& p = table[row];
            Sprite& brick = (m.*kRowsTopDown[row])[c];
            brick.Visible = true;
            brick.Left = p.left0 + p.leftStep * c;
            brick.Top = p.top0 + p.topStep * (c % p.period);
        }
    }
}

void RestoreShrunkPaddle(Model& m) {
    if (!m.PaddleShrunk) return;
    m.PaddleShrunk = false;
    Sprite& paddle = m.imgPaddle;
    paddle.Width = Single(double(paddle.Width) * 1.5);
    if (paddle.Right() > field::kRightWallLeft) {
        paddle.Left = Single(double(field::kRightWallLeft) - paddle.Width);
    }
}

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
        ball.Left = ReserveLeft(g.BallIndex);
        ball.Top = field::kReserveTop;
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
                           "TARVOLIN!!!");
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
