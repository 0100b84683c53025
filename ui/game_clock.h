// The game timer tmrAll as the window runs it: 64 ticks a second (script::TickPace, the pace every
// front end keeps), with one rule for when ticks run.
//
// - Asleep while no tick could change anything (between games, paused, a prompt with no key
//   held): the timer is off and the game costs no CPU. An event that gives a tick something to
//   do wakes it, and the first tick then falls due at once.
// - Held while a message box or a menu of the bar is open: no ticks, and none made up for
//   afterwards; the pace starts afresh when the last hold is released.
// - A late timer catches up a few ticks at most (script::TickPace::kMaxCatchUp).
// - A key press pulls the next tick forward, so the player sees it answered at once instead of
//   at the next tick's regular time; the pace over a second stays the same.
// - Stopped for good once the program has ended.
//
// The time comes from a function, so tests drive the clock with a time of their own and call
// Fire() where the timer would.
#pragma once

#include <array>
#include <functional>

#include <QObject>
#include <QTimer>

#include "script/tick_pace.h"

namespace tarvolin::ui {

class GameClock : public QObject {
  public:
    using TimePoint = script::TickPace::TimePoint;
    using Now = std::function<TimePoint()>;
    enum class HoldReason { Box, Menu };

    // idle: true while a tick now would change nothing. tick: runs one tick of the game.
    GameClock(std::function<bool()> idle, std::function<void()> tick, Now now = SteadyNow,
              QObject* parent = nullptr);

    static TimePoint SteadyNow() { return script::TickPace::Clock::now(); }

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
    // What the timer does when it fires: runs the ticks due, then arms it for the next.
    void Fire();

    bool Ticking() const { return !stopped_ && !Held(); }
    bool Held() const { return holds_[0] + holds_[1] > 0; }
    bool Sleeping() const { return sleeping_; }
    // Whether the timer is set to fire, and the ticks the clock has run since it was made.
    bool Armed() const { return timer_.isActive(); }
    long long TicksRun() const { return ticksRun_; }

  private:
    void Run(int ticks);
    void Schedule();
    // Starts the pace afresh; with dueNow, the first tick falls due at once.
    void Restart(bool dueNow);

    std::function<bool()> idle_;
    std::function<void()> tick_;
    Now now_;
    QTimer timer_;
    script::TickPace pace_;
    std::array<int, 2> holds_{}; // open boxes, open menus
    bool stopped_ = false;
    bool sleeping_ = false;
    // Counts every hold and every fresh start of the pace: a run of ticks that sees it change (a
    // tick opened a box) stops there, since the ticks it was to run belonged to the old pace.
    unsigned interruptions_ = 0;
    long long ticksRun_ = 0;
};

} // namespace tarvolin::ui
