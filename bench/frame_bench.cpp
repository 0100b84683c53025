// The time to draw the main window's playfield, offscreen, in the real window at two sizes: its
// usual size, and fullscreen on a 3840 x 2160 screen (the playfield 2513 x 2135 device pixels at
// one device pixel per pixel). A full frame draws the whole playfield (a new level, an exposed
// window); a typical frame draws what one tick of play changed (the ball, the paddle, a brick or
// a label), as the window does 64 times a second. Run on an offscreen screen that holds the
// window at both sizes (Qt's default offscreen screen is smaller, and the window would be fitted
// to it), at the normal scale and with QT_SCALE_FACTOR=2 for a 2x screen:
//   S=build/tests/ui/screen_3840x2160.json
//   QT_QPA_PLATFORM=offscreen:configfile=$S build/bench/tarvolin_frame_bench
//   QT_QPA_PLATFORM=offscreen:configfile=$S QT_SCALE_FACTOR=2 build/bench/tarvolin_frame_bench
#include <memory>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPixmap>

#include "testkit/pilot.h"
#include "ui/game_view.h"
#include "ui/main_window.h"

using namespace tarvolin;

namespace {

// The window sizes, in device pixels of the screen: 0 for the usual size.
constexpr int kFullscreenWidth = 3840, kFullscreenHeight = 2160;

// The real main window with a game in play on a full level, at its usual size or the size of a
// fullscreen window on the 3840 x 2160 screen.
struct PlayingWindow {
    ui::QtHost host{[](const std::string&, const std::string&) {}, [] {}};
    ui::MainWindow w{host};

    explicit PlayingWindow(bool fullscreen) {
        w.Load();
        if (fullscreen) {
            const qreal dpr = w.devicePixelRatioF();
            w.resize(int(kFullscreenWidth / dpr), int(kFullscreenHeight / dpr));
        }
        QApplication::processEvents();
        w.Action("mnuNew")->trigger();
        Play();
    }
    // One tick of the game, the pilot keeping the ball in play.
    void Play() {
        Game& g = w.Played();
        g.KeyHeld = pilot::Follow(g, pilot::VaryingAim(g));
        w.Tick();
    }
    ui::GameView& View() { return *w.Playfield(); }
};

void Label(benchmark::State& state, const QPixmap& frame) {
    state.counters["device_px"] = frame.width() * frame.height();
    state.SetLabel(std::to_string(frame.width()) + "x" + std::to_string(frame.height()));
}

// Every brick, the paddle, a ball and the status strip, drawn whole.
void BM_DrawFullFrame(benchmark::State& state) {
    PlayingWindow window(state.range(0) != 0);
    QPixmap frame = window.View().grab(); // the first frame loads the pictures
    for (auto _ : state) {
        frame = window.View().grab();
        benchmark::DoNotOptimize(frame);
    }
    Label(state, frame);
}
BENCHMARK(BM_DrawFullFrame)->ArgName("fullscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A tick of play, then the places it changed drawn, as the window repaints them.
void BM_DrawTypicalFrame(benchmark::State& state) {
    PlayingWindow window(state.range(0) != 0);
    ui::GameView& view = window.View();
    QPixmap frame = view.grab();
    frame.fill(Qt::black);
    const qreal dpr = view.devicePixelRatioF();
    std::int64_t area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const ui::Frame before = ui::TakeFrame(window.w.Played());
        window.Play();
        const QRegion changed =
            ui::ChangedRegion(before, ui::TakeFrame(window.w.Played()), dpr, view.Scale());
        area += std::int64_t(changed.boundingRect().width()) * changed.boundingRect().height();
        state.ResumeTiming();
        view.render(&frame, changed.boundingRect().topLeft(), changed);
    }
    Label(state, frame);
    state.counters["changed_px"] =
        benchmark::Counter(double(area), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawTypicalFrame)
    ->ArgName("fullscreen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
