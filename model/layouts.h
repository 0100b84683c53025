// The three brick layouts. A layout gives every brick a Left and a Top and makes it visible.
#pragma once

#include "model/model.h"

namespace tarvolin {

enum class Layout { Standard, Staggered, Zigzag };

// Lays all 90 bricks in a layout, column by column, and makes them visible.
void LayBricks(Model& m, Layout layout);
inline void LayStandard(Model& m) {
    LayBricks(m, Layout::Standard);
}

} // namespace tarvolin
