// The time to draw one full frame of the main window's playfield, offscreen. Run once at the
// normal scale and once with QT_SCALE_FACTOR=2 for a 2x screen (1488 x 1264 device pixels):
//   QT_QPA_PLATFORM=offscreen build/bench/tarvolin_frame_bench
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/bench/tarvolin_frame_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "flow/handlers.h"
#include "testkit/logging_host.h"
#include "ui/game_view.h"

using namespace tarvolin;

namespace {

// A game in play on a full level: every brick, the paddle, a ball and the status strip.
void BM_DrawFullFrame(benchmark::State& state) {
    testing::LoggingHost host;
    Game g(host);
    Form_Load(g);
    mnuNew_Click(g);
    tmrAll_Timer(g);
    ui::GameView view(g);
    view.resize(744, 632);
    QPixmap frame = view.grab(); // the first frame loads the pictures
    for (auto _ : state) {
        frame = view.grab();
        benchmark::DoNotOptimize(frame);
    }
    state.counters["device_px"] = frame.width() * frame.height();
    state.SetLabel(std::to_string(frame.width()) + "x" + std::to_string(frame.height()));
}
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
