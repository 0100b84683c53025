// Where the bricks stand in each layout. All places are whole twips.
#include "model/layouts.h"

namespace tarvolin {

namespace {

// Where brick c of a row stands: Left = left0 + leftStep * c, and
// Top = top0 + topStep * (c mod period), so the tops repeat every `period` columns.
struct RowPlacement {
    float left0, leftStep, top0, topStep;
    int period;
};
// From the top row down: Image6 .. Image1.
using LayoutTable = std::array<RowPlacement, 6>;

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
    for (int c = 0; c < kBricksPerRow; ++c) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const RowPlacement& p = table[i];
            Sprite& brick = m.RowFromTop(i)[static_cast<std::size_t>(c)];
            brick.Visible = true;
            brick.Left = p.left0 + p.leftStep * c;
            brick.Top = p.top0 + p.topStep * (c % p.period);
        }
    }
}

} // namespace tarvolin
