// The game clock's timer, on the real event loop: it fires once, never before its time, not
// after it was stopped, and only for the time it was last armed for, even when the event loop
// had already seen the old time expire.
#include <QtTest>

#include <chrono>
#include <thread>

#include "ui/wake_timer.h"

using tarvolin::ui::WakeTimer;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class WakeTimerTest : public QObject {
    Q_OBJECT

  private slots:
    void firesOnceAndNeverEarly_data() {
        QTest::addColumn<qint64>("waitUs");
        QTest::newRow("at once") << qint64(0);
        QTest::newRow("a time already past") << qint64(-5000);
        QTest::newRow("0.3 ms") << qint64(300);
        QTest::newRow("7.5 ms") << qint64(7500);
    }
    void firesOnceAndNeverEarly() {
        QFETCH(qint64, waitUs);
        int fired = 0;
        Clock::time_point firedAt{};
        WakeTimer timer([&] {
            ++fired;
            firedAt = Clock::now();
        });
#ifdef __linux__
        QVERIFY(timer.Precise());
#endif
        const auto wait = std::chrono::microseconds(waitUs);
        const Clock::time_point armedAt = Clock::now();
        timer.Start(wait);
        QVERIFY(timer.Active());
        QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 5000);
        QVERIFY(!timer.Active());
        QVERIFY2(firedAt - armedAt >= wait,
                 qPrintable(QStringLiteral("fired after %1 us")
                                .arg((firedAt - armedAt) / std::chrono::microseconds(1))));
        QTest::qWait(30);
        QCOMPARE(fired, 1);
    }

    void stoppedOrArmedAgainItKeepsOnlyTheLastTime() {
        int fired = 0;
        WakeTimer timer([&] { ++fired; });
        timer.Start(2ms);
        timer.Stop();
        QVERIFY(!timer.Active());
        QTest::qWait(30);
        QCOMPARE(fired, 0);

        timer.Start(2ms);
        timer.Start(200ms);
        QTest::qWait(30);
        QCOMPARE(fired, 0);
        QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 5000);
    }

    // Two timers expire before the event loop looks; the first one it hands out arms the other
    // for later (as a key press's tick arms the clock's timer anew). The event loop has already
    // seen both expire, but the other must wait for its new time all the same.
    void anExpiryTheLoopHasSeenIsForgottenWhenArmedAgain() {
        int fired = 0;
        WakeTimer* timers[2] = {};
        WakeTimer a([&] {
            ++fired;
            timers[1]->Start(1s);
        });
        WakeTimer b([&] {
            ++fired;
            timers[0]->Start(1s);
        });
        timers[0] = &a;
        timers[1] = &b;
        a.Start(1ms);
        b.Start(1ms);
        std::this_thread::sleep_for(10ms);
        QTest::qWait(100);
        QCOMPARE(fired, 1);
    }
};

QTEST_GUILESS_MAIN(WakeTimerTest)
#include "wake_timer_test.moc"
