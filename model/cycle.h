// The nine-level cycle. The game's 45 levels are five cycles of nine, and a level's place in its
// cycle decides all that sets it apart: the layout its bricks start in, its background, how its
// bricks move, and whether a top-wall hit shrinks the paddle. Each new cycle begins with a paddle
// two thirds as wide as the last.
#pragma once

#include <array>

#include "model/layouts.h"
#include "model/model.h"

namespace tarvolin {

inline constexpr int kLastLevel = 45;

enum class BrickMotion {
    None,
    UniformScroll, // every row slides left and wraps round to the right
    GradedScroll,  // the same, with the upper rows faster
    Drop,          // the wall steps down after certain paddle hits
};

struct CyclePlace {
    Layout layout;         // the bricks' layout when the level begins
    Picture background;    // shown from the first place of each group of three on
    BrickMotion motion;    // while the ball is in play
    bool shrinksAtTopWall; // a ball's first top-wall hit narrows the paddle to two thirds
};

// The nine places, from the first level of a cycle to its last.
inline constexpr std::array<CyclePlace, 9> kCycle = {{
    {Layout::Standard, Picture::imgBack1, BrickMotion::None, false},
    {Layout::Standard, Picture::imgBack1, BrickMotion::UniformScroll, false},
    {Layout::Standard, Picture::imgBack1, BrickMotion::Drop, false},
    {Layout::Staggered, Picture::imgBack2, BrickMotion::None, true},
    {Layout::Staggered, Picture::imgBack2, BrickMotion::GradedScroll, true},
    {Layout::Staggered, Picture::imgBack2, BrickMotion::Drop, true},
    {Layout::Zigzag, Picture::imgBack3, BrickMotion::None, true},
    {Layout::Zigzag, Picture::imgBack3, BrickMotion::UniformScroll, true},
    {Layout::Zigzag, Picture::imgBack3, BrickMotion::Drop, true},
}};

// A level as the rules read it: its place's rules, and what beginning the level changes besides
// laying its bricks.
struct LevelPlace : CyclePlace {
    bool showsBackground; // beginning it shows its background
    bool beginsCycle;     // beginning it narrows the paddle to two thirds
};

// The rules of any level number: the level being played, or the next one when a level is
// completed.
constexpr LevelPlace PlaceOf(int level) {
    if (level >= 1 && level <= kLastLevel) {
        const unsigned index = static_cast<unsigned>(level - 1) % 9;
        // New Game begins level 1 and sets its background and paddle itself.
        return {kCycle[index], level > 1 && index % 3 == 0, level > 1 && index == 0};
    }
    // Levels off the game's 45 are never played: only the scenario runner's `set Level` reaches
    // them. Every 16-bit level number still has fixed rules, so that such a script plays the same
    // in every build and no table is read out of its range. Past 45 the cycle goes on, but a
    // uniform scroll becomes a graded one and no new cycle begins; below level 1 the motions
    // follow the same pattern, the bricks are laid in the standard layout, no background is
    // shown and the top wall shrinks nothing.
    const int index = ((level - 1) % 9 + 9) % 9; // (level - 1) mod 9, below level 1 too
    LevelPlace place{kCycle[static_cast<std::size_t>(index)], false, false};
    if (place.motion == BrickMotion::UniformScroll) place.motion = BrickMotion::GradedScroll;
    if (level > kLastLevel) {
        place.showsBackground = index == 3 || index == 6;
        return place;
    }
    place.layout = Layout::Standard;
    place.shrinksAtTopWall = false;
    return place;
}

} // namespace tarvolin
