// The game clock's one rule for when ticks run, driven by a time of the test's own: asleep while
// no tick could change anything, held while a box or a menu is open, a capped catch-up, a key
// press answered by a tick at once, and nothing after the end.
#include <QtTest>

#include "ui/game_clock.h"

using tarvolin::ui::GameClock;
using tarvolin::ui::TickClock;
using namespace std::chrono_literals;
using Hold = GameClock::HoldReason;

namespace {

constexpr auto P = TickClock::kPeriod;

// A game that counts its ticks; `idle` says whether a tick would change anything, and `onTick`
// lets a tick act on the clock (a box opened by the step).
struct Harness {
    GameClock::TimePoint t{100s};
    bool idle = false;
    int ticks = 0;
    std::function<void()> onTick;
    GameClock clock{[this] { return idle; },
                    [this] {
                        ++ticks;
                        if (onTick) onTick();
                    },
                    [this] { return t; }};

    Harness() { clock.Start(); }
    // Moves the time on and fires the timer; returns the ticks that ran.
    int FireAt(std::chrono::nanoseconds after) {
        t += after;
        const int before = ticks;
        clock.Fire();
        return ticks - before;
    }
    int Press() {
        const int before = ticks;
        clock.KeyPressed();
        return ticks - before;
    }
};

} // namespace

class GameClockTest : public QObject {
    Q_OBJECT

  private slots:
    void ticksOnThePace() {
        Harness h;
        QVERIFY(h.clock.Armed());
        QCOMPARE(h.FireAt(P - 1ns), 0);
        QCOMPARE(h.FireAt(1ns), 1);
        QCOMPARE(h.FireAt(0ns), 0); // a tick runs once
        QCOMPARE(h.FireAt(P), 1);
        QCOMPARE(h.clock.TicksRun(), 2);
    }

    void sleepsWhileNothingCanChangeAndWakesWithATickAtOnce() {
        Harness h;
        h.idle = true;
        QCOMPARE(h.FireAt(P), 1); // the clock learns only at a tick that the game went idle
        QVERIFY(h.clock.Sleeping());
        QVERIFY(!h.clock.Armed());
        QCOMPARE(h.FireAt(10s), 0);
        h.clock.Wake(); // still idle: sleeps on
        QVERIFY(h.clock.Sleeping());

        h.t += 10s;
        h.idle = false; // an event gave the game something to do
        h.clock.Wake();
        QVERIFY(!h.clock.Sleeping());
        QVERIFY(h.clock.Armed());
        // The first tick is due at once; the ten seconds slept through are not made up for.
        QCOMPARE(h.FireAt(0ns), 1);
        QCOMPARE(h.FireAt(P - 1ns), 0);
        QCOMPARE(h.FireAt(1ns), 1);
    }

    void aKeyThatWakesTheClockGetsOneTickAtOnce() {
        Harness h;
        h.idle = true;
        h.FireAt(P);
        QVERIFY(h.clock.Sleeping());
        h.t += 3s;
        QCOMPARE(h.Press(), 0); // a key that gives the game nothing to do lets it sleep on
        h.idle = false;
        QCOMPARE(h.Press(), 1);
        QCOMPARE(h.FireAt(P - 1ns), 0);
        QCOMPARE(h.FireAt(1ns), 1);
    }

    void heldWhileABoxOrAMenuIsOpen() {
        Harness h;
        h.FireAt(P);
        h.clock.Hold(Hold::Box);
        QVERIFY(!h.clock.Ticking());
        QVERIFY(!h.clock.Armed());
        QCOMPARE(h.FireAt(5s), 0);
        QCOMPARE(h.Press(), 0);
        h.clock.Wake();
        QVERIFY(!h.clock.Armed());
        // A menu opened before the box closed keeps the clock held until it closes too.
        h.clock.Hold(Hold::Menu);
        h.clock.Release(Hold::Box);
        QVERIFY(!h.clock.Ticking());
        QCOMPARE(h.FireAt(5s), 0);
        h.clock.Release(Hold::Menu);
        QVERIFY(h.clock.Ticking());
        QVERIFY(h.clock.Armed());
        // Nothing is made up for: the pace starts afresh from the release.
        QCOMPARE(h.FireAt(0ns), 0);
        QCOMPARE(h.FireAt(P), 1);
    }

    void aLateTimerCatchesUpAFewTicksOnly() {
        Harness h;
        QCOMPARE(h.FireAt(2s), TickClock::kMaxCatchUp);
        QCOMPARE(h.FireAt(P), 1);
    }

    void aTickThatOpensABoxEndsTheCatchUp() {
        Harness h;
        h.onTick = [&h] {
            h.onTick = nullptr;
            h.clock.Hold(Hold::Box); // Game Over! opens, and is closed at once
            h.clock.Release(Hold::Box);
        };
        QCOMPARE(h.FireAt(10 * P), 1);
        // The pace starts from the box's close.
        QCOMPARE(h.FireAt(P - 1ns), 0);
        QCOMPARE(h.FireAt(1ns), 1);
    }

    void nothingRunsAfterTheEnd() {
        Harness h;
        h.onTick = [&h] { h.clock.Stop(); }; // the step ended the program
        QCOMPARE(h.FireAt(3 * P), 1);
        QVERIFY(!h.clock.Armed());
        QCOMPARE(h.FireAt(P), 0);
        QCOMPARE(h.Press(), 0);
        h.clock.Hold(Hold::Box);
        h.clock.Release(Hold::Box);
        h.clock.Wake();
        QVERIFY(!h.clock.Armed());
        QCOMPARE(h.FireAt(P), 0);
    }

    // A press runs the next tick at once, and only that one. The pace then eases back onto
    // the regular times: no interval between two ticks is longer than a period and the lead's
    // return, so the picture never stands still for a whole extra period.
    void aKeyPressPullsTheNextTickForward() {
        Harness h;
        const GameClock::TimePoint t0 = h.t; // tick k's regular time is t0 + k * P
        h.t = t0 + P / 4;
        QCOMPARE(h.Press(), 1); // tick 1, three quarters of a period early
        QCOMPARE(h.Press(), 0); // tick 2 is a period away
        std::vector<GameClock::TimePoint> times{h.t};
        while (times.size() < 40) {
            h.t += 100us;
            h.clock.Fire();
            if (h.ticks > int(times.size())) times.push_back(h.t);
        }
        for (std::size_t k = 1; k < times.size(); ++k) {
            const auto interval = times[k] - times[k - 1];
            // (Seen at 0.1 ms steps, each time may be up to 0.1 ms late.)
            QVERIFY2(
                interval > P - 100us && interval <= P + TickClock::kLeadReturn + 100us,
                qPrintable(QStringLiteral("tick %1 after %2 us").arg(k + 1).arg(interval / 1us)));
        }
        // Back on the regular times: tick 40 runs at its own.
        QVERIFY(times.back() >= t0 + 40 * P && times.back() < t0 + 40 * P + 100us);

        // A press when a tick is already due runs that tick, not one more.
        h.t = t0 + 41 * P + 1ms;
        QCOMPARE(h.Press(), 1);
    }

    // Pressing keys as fast as a player can leaves 64 ticks in every second, one more at most.
    void pressesKeepTheRateOfSixtyFourTicksASecond() {
        Harness h;
        std::uint32_t seed = 12345;
        auto random = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
        };
        std::vector<int> perSecond;
        for (int second = 0; second < 10; ++second) {
            int ticks = 0;
            // The timer fires each millisecond; a press comes every 2 to 40 ms.
            for (int ms = 0, nextPress = random(40); ms < 1000; ++ms) {
                ticks += h.FireAt(1ms);
                if (ms == nextPress) {
                    ticks += h.Press();
                    nextPress += 2 + random(38);
                }
            }
            perSecond.push_back(ticks);
        }
        for (int ticks : perSecond)
            QVERIFY2(ticks >= 63 && ticks <= 65, qPrintable(QString::number(ticks)));
        QVERIFY(std::abs(h.clock.TicksRun() - 640) <= 1);
    }
};

QTEST_GUILESS_MAIN(GameClockTest)
#include "game_clock_test.moc"
