// Level completion and the three brick layouts.
#pragma once

#include "core/game.h"

namespace tarvolin {

enum class Layout { Standard, Staggered, Zigzag };

// Lays all 90 bricks in a layout and makes them visible.
void LayBricks(Model& m, Layout layout);
inline void LayStandard(Model& m) {
    LayBricks(m, Layout::Standard);
}

// Closes the level just cleared (Level) and prepares the next, or declares victory after 45.
void CompleteLevel(Game& g);

// Undoes a top-wall shrink: the paddle widens by half to the right, and is pulled back from the
// right wall if it no longer fits. Used at every serve and level completion.
void RestoreShrunkPaddle(Model& m);

} // namespace tarvolin
