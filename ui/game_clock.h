// The game timer tmrAll as the window runs it: 64 ticks a second (script::TickPace, the pace every
// front end keeps), with the rules every front end shares for when ticks run (script::TickGate:
// asleep while idle, held by a box or a menu, a key press pulling the next tick forward, stopped
// once the program has ended). What is the window's own is the alarm: WakeTimer, which fires each
// tick at its own time, to the microsecond where the system has a timer that fine, so the steps
// are evenly spaced.
//
// The time comes from a function, so tests drive the clock with a time of their own and call
// Fire() where the timer would.
#pragma once

#include <functional>

#include <QObject>

#include "script/tick_gate.h"
#include "ui/wake_timer.h"

namespace tarvolin::ui {

class GameClock : public QObject, public script::TickGate {
  public:
    using Now = std::function<TimePoint()>;

    // idle: true while a tick now would change nothing. tick: runs one tick of the game.
    GameClock(std::function<bool()> idle, std::function<void()> tick, Now now = SteadyNow,
              QObject* parent = nullptr);

    static TimePoint SteadyNow() { return script::TickPace::Clock::now(); }

    // Whether the timer is set to fire; WakeAt() says when it is set for (while it is).
    bool Armed() const { return timer_.Active(); }

  private:
    Now now_;
    WakeTimer timer_{[this] { Fire(); }};
};

} // namespace tarvolin::ui
