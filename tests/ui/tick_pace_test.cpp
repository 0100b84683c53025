// The game's pace: 64 ticks a second from a monotonic clock, and no burst after a stall.
#include <QtTest>

#include "ui/tick_pace.h"

using tarvolin::ui::TickPace;
using namespace std::chrono_literals;

class TickPaceTest : public QObject {
    Q_OBJECT
    const TickPace::TimePoint t0 = TickPace::TimePoint(123456789ns);

    // Ticks delivered when the clock is looked at every `step` for `span`.
    int TicksOver(std::chrono::nanoseconds span, std::chrono::nanoseconds step) {
        TickPace clock;
        clock.Start(t0);
        int ticks = 0;
        for (auto t = 0ns; t < span; t += step) ticks += clock.Due(t0 + t);
        return ticks + clock.Due(t0 + span);
    }

  private slots:
    void sixtyFourTicksASecondWhateverTheWakeUps_data() {
        QTest::addColumn<qint64>("stepNs");
        QTest::newRow("every ms") << qint64(1'000'000);
        QTest::newRow("every 16 ms") << qint64(16'000'000);
        QTest::newRow("every 40 ms") << qint64(40'000'000);
        QTest::newRow("uneven 7.3 ms") << qint64(7'300'000);
    }
    void sixtyFourTicksASecondWhateverTheWakeUps() {
        QFETCH(qint64, stepNs);
        // Looked at often or seldom (up to the catch-up limit), 10 s hold 640 ticks.
        QCOMPARE(TicksOver(10s, std::chrono::nanoseconds(stepNs)), 640);
    }

    void aTickFallsDueOnItsPeriod() {
        TickPace clock;
        clock.Start(t0);
        QCOMPARE(clock.Due(t0), 0);
        QCOMPARE(clock.Due(t0 + 15'624'999ns), 0);
        QCOMPARE(clock.Due(t0 + 15'625'000ns), 1);
        QCOMPARE(clock.Due(t0 + 15'625'000ns), 0); // delivered once only
        QVERIFY(clock.Next() == t0 + 31'250'000ns);
        QCOMPARE(clock.Due(t0 + 47'000'000ns), 2);
        QVERIFY(clock.Next() == t0 + 62'500'000ns);
    }

    void aStallCatchesUpAFewTicksAndDropsTheRest() {
        TickPace clock;
        clock.Start(t0);
        QCOMPARE(clock.Due(t0 + 2s), TickPace::kMaxCatchUp);
        QCOMPARE(clock.Due(t0 + 2s + 1ms), 0);
        // The pace goes on from the present, not from the backlog.
        QVERIFY(clock.Next() == t0 + 2s + 15'625'000ns);
        QCOMPARE(clock.Due(clock.Next()), 1);
    }

    void aRestartForgetsTheTimeBefore() {
        TickPace clock;
        clock.Start(t0);
        clock.Start(t0 + 10s); // a message box was open for ten seconds
        QCOMPARE(clock.Due(t0 + 10s + 10ms), 0);
        QCOMPARE(clock.Due(t0 + 10s + 16ms), 1);
        QCOMPARE(clock.Due(t0 + 5s), 0); // a time before the start delivers nothing
    }
};

QTEST_APPLESS_MAIN(TickPaceTest)
#include "tick_pace_test.moc"
