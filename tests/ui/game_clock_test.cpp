// The game clock's one rule for when ticks run, driven by a time of the test's own: asleep while
// no tick could change anything, held while a box or a menu is open, a capped catch-up, a key
// press answered by a tick at once, and nothing after the end.
#include <QtTest>

#include "ui/game_clock.h"

using tarvolin::ui::GameClock;
using tarvolin::script::TickPace;
using namespace std::chrono_literals;
using Hold = GameClock::HoldReason;

namespace {

constexpr auto P = TickPace::kPeriod;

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
        QCOMPARE(h.FireAt(2s), TickPace::kMaxCatchUp);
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
                interval > P - 100us && interval <= P + TickPace::kLeadReturn + 100us,
                qPrintable(QStringLiteral("tick %1 after %2 us").arg(k + 1).arg(interval / 1us)));
        }
        // Back on the regular times: tick 40 runs at its own.
        QVERIFY(times.back() >= t0 + 40 * P && times.back() < t0 + 40 * P + 100us);

        // A press when a tick is already due runs that tick, not one more.
        h.t = t0 + 41 * P + 1ms;
        QCOMPARE(h.Press(), 1);
    }

    // A second press inside the period of a pulled tick cannot have a tick of its own at once:
    // the pace already holds its one tick more. It gets one the moment the pace allows, at the
    // pulled tick's regular time, not a whole period and more after it.
    void aPressWhileThePaceIsATickAheadWaitsOnlyUntilItIsNot() {
        Harness h;
        const GameClock::TimePoint t0 = h.t;
        h.t = t0 + P / 4;
        QCOMPARE(h.Press(), 1); // tick 1
        h.t = t0 + P / 2;
        QCOMPARE(h.Press(), 0);
        QCOMPARE(h.FireAt(P / 2 - 1ns), 0);
        QCOMPARE(h.FireAt(1ns), 1); // tick 2, at tick 1's regular time
        // The ticks after it ease back onto their regular times as after any pulled tick.
        QCOMPARE(h.FireAt(P + TickPace::kLeadReturn - 1ns), 0);
        QCOMPARE(h.FireAt(1ns), 1);
    }

    // Keys pressed in the patterns players press them for ten seconds, the timer fired every
    // 0.1 ms, or every millisecond as the real one fires. Tick k's regular time is k periods
    // after the start. Whatever the presses, and up to the timer's lateness:
    // - every tick runs no later than its regular time and no more than a period before it, so
    //   every second holds 64 ticks, one more or fewer;
    // - no interval between two ticks is longer than a period and the lead's return (no
    //   stutter);
    // - a press runs a tick at once, or, while the pace is a tick ahead, by the regular time of
    //   the tick before it;
    // - a press a quarter of a second after the tick that answered the press before it runs its
    //   tick at once (the lead is all given back by then), or at the timer's next shot when that
    //   tick falls due at the press's very moment.
    void pressesAreAnsweredAtOnceAndKeepThePace_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("stepUs");
        const std::pair<const char*, const char*> patterns[] = {
            {"every 0.2 s", "200"},
            {"every 20 to 400 ms", "20-400"},
            {"every 50 to 400 ms", "50-400"},
            {"as fast as a player can, every 2 to 40 ms", "2-40"},
            {"bursts of five 20 to 40 ms apart", "bursts"},
            // The X server repeats a held key every 40 ms after half a second; with the repeat
            // mark lost on the way, each repeat comes as a fresh press.
            {"a held key's repeats", "held"},
        };
        for (const auto& [name, pattern] : patterns)
            for (const qint64 stepUs : {100, 1000})
                QTest::addRow("%s, timer every %lld us", name, stepUs)
                    << QString::fromLatin1(pattern) << stepUs;
    }
    void pressesAreAnsweredAtOnceAndKeepThePace() {
        QFETCH(QString, pattern);
        QFETCH(qint64, stepUs);
        using Ns = std::chrono::nanoseconds;
        const Ns kStep = std::chrono::microseconds(stepUs);
        std::uint32_t seed = 12345;
        auto random = [&seed](int lo, int hi) { // lo to hi ms
            seed = seed * 1664525u + 1013904223u;
            return std::chrono::milliseconds(lo + int((seed >> 8) % std::uint32_t(hi - lo + 1)));
        };
        int burst = 0;
        auto gap = [&]() -> Ns {
            if (pattern == "200") return 200ms;
            if (pattern == "bursts") return ++burst % 5 ? random(20, 40) : random(300, 800);
            if (pattern == "held") return ++burst % 40 == 1 ? 500ms : 40ms;
            const auto dash = pattern.indexOf('-');
            return random(pattern.left(dash).toInt(), pattern.mid(dash + 1).toInt());
        };

        Harness h;
        const GameClock::TimePoint t0 = h.t;
        std::vector<GameClock::TimePoint> ticks;
        h.onTick = [&] { ticks.push_back(h.t); };
        struct Press {
            GameClock::TimePoint at;
            std::size_t ticksBefore; // the ticks run before it
        };
        std::vector<Press> presses;
        GameClock::TimePoint nextPress = t0 + gap();
        while (h.t < t0 + 10s) {
            h.FireAt(kStep);
            if (h.t >= nextPress) {
                presses.push_back({h.t, ticks.size()});
                h.Press();
                nextPress += gap();
            }
        }
        QVERIFY(presses.size() > 20);

        auto regular = [&](std::size_t tick) { return t0 + Ns(P * Ns::rep(tick + 1)); };
        auto ms = [](Ns d) { return QString::number(double(d.count()) / 1e6, 'f', 3); };
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            QVERIFY2(ticks[k] <= regular(k) + kStep && ticks[k] >= regular(k) - P,
                     qPrintable(QStringLiteral("tick %1 %2 ms off its regular time")
                                    .arg(k + 1)
                                    .arg(ms(ticks[k] - regular(k)))));
            if (k > 0)
                QVERIFY2(ticks[k] - ticks[k - 1] <= P + TickPace::kLeadReturn + kStep,
                         qPrintable(QStringLiteral("tick %1 after %2 ms")
                                        .arg(k + 1)
                                        .arg(ms(ticks[k] - ticks[k - 1]))));
        }
        GameClock::TimePoint lastAnswer = t0;
        for (const Press& press : presses) {
            const std::size_t answer = press.ticksBefore; // the first tick run after the press
            if (answer >= ticks.size()) break;
            const auto waited = ticks[answer] - press.at;
            const auto when = QStringLiteral("press at %1 ms waited %2 ms")
                                  .arg(ms(press.at - t0))
                                  .arg(ms(waited));
            if (waited > 0ns)
                QVERIFY2(press.ticksBefore > 0 &&
                             ticks[answer] <= regular(press.ticksBefore - 1) + kStep,
                         qPrintable(when));
            if (waited > kStep) QVERIFY2(press.at - lastAnswer < 250ms, qPrintable(when));
            lastAnswer = ticks[answer];
        }
    }
};

QTEST_GUILESS_MAIN(GameClockTest)
#include "game_clock_test.moc"
