// When the game's ticks run, the same in every front end (the desktop's ui/game_clock.h, the
// page's web/page_clock.h); script::TickPace says when each tick falls due, this says whether
// ticks run at all. A front end gives it the game (idle, tick), its time, and its alarm: Arm(at)
// asks to be woken at `at` and then to call Fire(), Disarm() cancels that. How the alarm is kept
// (a timer, a browser timeout) is the front end's own business.
//
// - Asleep while no tick could change anything (between games, paused, a prompt with no key
//   held): no alarm, and the game costs no CPU. An event that gives a tick something to do wakes
//   it (Wake), and the first tick then falls due at once.
// - Held while a message box or a menu is open: no ticks, and none made up for afterwards; the
//   pace starts afresh when the last hold is released.
// - A late alarm catches up a few ticks at most (script::TickPace::kMaxCatchUp).
// - A key press pulls the next tick forward, so the player sees it answered at once instead of
//   at the next tick's regular time; the pace over a second stays the same.
// - Stopped for good once the program has ended.
#pragma once

#include <array>
#include <functional>

#include "script/tick_pace.h"

namespace tarvolin::script {

class TickGate {
  public:
    using TimePoint = TickPace::TimePoint;
    enum class HoldReason { Box, Menu };

    struct Hooks {
        std::function<bool()> idle; // true while a tick now would change nothing
        std::function<void()> tick; // runs one tick of the game
        std::function<TimePoint()> now;
        std::function<void(TimePoint)> arm; // wake me at this time, then call Fire()
        std::function<void()> disarm;       // no wake-up wanted
    };

    explicit TickGate(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Begins the pace: the first tick falls due one period from now.
    void Start();
    void Hold(HoldReason reason);
    void Release(HoldReason reason);
    // Called after every event: a sleeping clock that now has work to do wakes with a tick due
    // at once.
    void Wake();
    // Called after a key press has been handled: runs the next tick now (see TickPace).
    void KeyPressed();
    // The program has ended: no tick runs any more.
    void Stop();
    // The alarm has gone off: runs the ticks due, then arms it for the next.
    void Fire();

    bool Ticking() const { return !stopped_ && !Held(); }
    bool Held() const { return holds_[0] + holds_[1] > 0; }
    bool Sleeping() const { return sleeping_; }
    // When the alarm was last armed for.
    TimePoint WakeAt() const { return wakeAt_; }
    long long TicksRun() const { return ticksRun_; }

  private:
    void Run(int ticks);
    void Schedule();
    // Starts the pace afresh; with dueNow, the first tick falls due at once.
    void Restart(bool dueNow);

    Hooks hooks_;
    TimePoint wakeAt_{};
    TickPace pace_;
    std::array<int, 2> holds_{}; // open boxes, open menus
    bool stopped_ = false;
    bool sleeping_ = false;
    // Counts every hold and every fresh start of the pace: a run of ticks that sees it change (a
    // tick opened a box) stops there, since the ticks it was to run belonged to the old pace.
    unsigned interruptions_ = 0;
    long long ticksRun_ = 0;
};

} // namespace tarvolin::script
