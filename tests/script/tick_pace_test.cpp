// The game's pace: 64 ticks a second from a monotonic clock, and no burst after a stall.
#include "script/tick_pace.h"

#include <gtest/gtest.h>

namespace tarvolin::script {
namespace {

using namespace std::chrono_literals;

const TickPace::TimePoint t0 = TickPace::TimePoint(123456789ns);

// Ticks delivered when the pace is looked at every `step` for `span`.
int TicksOver(std::chrono::nanoseconds span, std::chrono::nanoseconds step) {
    TickPace pace;
    pace.Start(t0);
    int ticks = 0;
    for (auto t = 0ns; t < span; t += step) ticks += pace.Due(t0 + t);
    return ticks + pace.Due(t0 + span);
}

TEST(TickPace, SixtyFourTicksASecondWhateverTheWakeUps) {
    // Looked at often or seldom (up to the catch-up limit), 10 s hold 640 ticks.
    const std::chrono::microseconds steps[] = {1ms, 16ms, 40ms, 7300us};
    for (const auto step : steps) {
        SCOPED_TRACE(::testing::Message() << "every " << step.count() << " us");
        EXPECT_EQ(TicksOver(10s, step), 640);
    }
}

TEST(TickPace, ATickFallsDueOnItsPeriod) {
    TickPace pace;
    pace.Start(t0);
    EXPECT_EQ(pace.Due(t0), 0);
    EXPECT_EQ(pace.Due(t0 + 15'624'999ns), 0);
    EXPECT_EQ(pace.Due(t0 + 15'625'000ns), 1);
    EXPECT_EQ(pace.Due(t0 + 15'625'000ns), 0); // delivered once only
    EXPECT_EQ(pace.Next(), t0 + 31'250'000ns);
    EXPECT_EQ(pace.Due(t0 + 47'000'000ns), 2);
    EXPECT_EQ(pace.Next(), t0 + 62'500'000ns);
}

TEST(TickPace, AStallCatchesUpAFewTicksAndDropsTheRest) {
    TickPace pace;
    pace.Start(t0);
    EXPECT_EQ(pace.Due(t0 + 2s), TickPace::kMaxCatchUp);
    EXPECT_EQ(pace.Due(t0 + 2s + 1ms), 0);
    // The pace goes on from the present, not from the backlog.
    EXPECT_EQ(pace.Next(), t0 + 2s + 15'625'000ns);
    EXPECT_EQ(pace.Due(pace.Next()), 1);
}

TEST(TickPace, ARestartForgetsTheTimeBefore) {
    TickPace pace;
    pace.Start(t0);
    pace.Start(t0 + 10s); // a message box was open for ten seconds
    EXPECT_EQ(pace.Due(t0 + 10s + 10ms), 0);
    EXPECT_EQ(pace.Due(t0 + 10s + 16ms), 1);
    EXPECT_EQ(pace.Due(t0 + 5s), 0); // a time before the start delivers nothing
}

} // namespace
} // namespace tarvolin::script
