// A simple player: it serves at the continue prompt and keeps the paddle under the ball. The
// autoplay tool plays the real window with it, and the game's fuzz target hands it the keys for a
// while, so that its sessions reach rallies that random keys seldom do.
#pragma once

#include <cstdint>

#include "model/model.h"

namespace tarvolin::pilot {

// The middle of a sprite across, at single precision.
float Middle(const Sprite& s);

// The key the player wants held, 0 for none: Space at the continue prompt; while the ball is in
// play, the arrow that brings the paddle's middle towards the point `aim` twips right of the
// ball's middle (left of it for a negative aim) until the two are within one paddle step; no key
// at any other time.
std::int16_t Follow(const Model& m, float aim);

// An aim that moves along the paddle from one hit to the next, and from level to level, so the
// returns leave at varying angles and no brick stays out of reach.
float VaryingAim(const Model& m);

} // namespace tarvolin::pilot
