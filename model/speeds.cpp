/*
 * Finds the serve speed from the checked Speed menu items and gives a new ball that speed's
 * velocity.
 */
#include "model/speeds.h"

namespace tarvolin {

const BallSpeed* ServeSpeed(const Model& m) {
    // Scanning from the fastest row down means the fastest checked item wins when several are
    // checked.
    for (auto it = kBallSpeeds.rbegin(); it != kBallSpeeds.rend(); ++it) {
        if ((m.*(it->item)).Checked) return &*it;
    }
    return nullptr;
}

const BallSpeed* ServeVelocity(Model& m) {
    const BallSpeed* speed = ServeSpeed(m);
    if (speed) {
        m.BallDX = static_cast<std::int16_t>(-speed->base);
        m.BallDY = speed->base;
    }
    return speed;
}

} // namespace tarvolin
