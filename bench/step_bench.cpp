// Running game steps per second on a full level of 90 bricks.
#include <benchmark/benchmark.h>

#include "flow/handlers.h"
#include "model/stages.h"
#include "script/recording.h"
#include "script/session.h"
#include "testkit/logging_host.h"
#include "testkit/temp_folder.h"

using namespace tarvolin;

namespace {

// A ball that can never hit anything: it flies inside the gap under the bricks, so every step
// runs every stage (brick search over all 90 bricks included) and the level never ends.
void SetUpFullLevel(Game& g, std::int16_t level) {
    mnuNew_Click(g);
    g.Level = level;
    g.lblLevel.Caption = std::to_string(level);
}

// A tick as the window runs it with `--record`, through the session: the recording counts it (and
// notes a checkpoint every 64), and its lines are written out every 32 ticks (half a second of
// play).
template <bool kRecorded>
void Ticks(benchmark::State& state) {
    testing::LoggingHost host;
    Game g(host);
    SetUpFullLevel(g, static_cast<std::int16_t>(state.range(0)));
    // A recording is written only into a regular file; one in memory keeps the disk out of it.
    const testing::TempFolder folder{testing::InMemory{}};
    script::Recording recording;
    script::Session session(g);
    std::error_code error;
    long steps = 0;
    if (kRecorded) {
        if (!recording.Open(folder.str() + "/bench.tarvolin", "bench", error))
            state.SkipWithError(("cannot record: " + error.message()).c_str());
        session.Record(recording, [&] {
            if (steps % 64 == 0) recording.Write();
        });
    }
    for (auto _ : state) {
        // Keep the served ball between the bricks and the paddle, moving sideways, so play
        // never ends and the brick search scans all 90 bricks every step.
        Sprite& ball = g.imgBall[2];
        ball.Left = 5000;
        ball.Top = 5000;
        ball.Visible = true;
        g.BallDX = 32;
        g.BallDY = 0;
        g.StepToggle = true; // two steps per tick
        if (kRecorded)
            session.Tick();
        else
            tmrAll_Timer(g);
        steps += 2;
        benchmark::DoNotOptimize(g.Score);
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}

void BM_TickOnFullLevel(benchmark::State& state) {
    Ticks<false>(state);
}
void BM_RecordedTickOnFullLevel(benchmark::State& state) {
    Ticks<true>(state);
}

} // namespace

// Level 1: no brick motion; level 2: the uniform scroll moves all 90 bricks every other step.
BENCHMARK(BM_TickOnFullLevel)->Arg(1)->Arg(2);
BENCHMARK(BM_RecordedTickOnFullLevel)->Arg(1)->Arg(2);
BENCHMARK_MAIN();
