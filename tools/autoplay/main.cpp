// tarvolin-autoplay: the real main window played by a simple pilot, for screenshots and for
// measuring the game in play. The pilot plays as a player at the keyboard would: it sends key
// presses and releases to the window (the arrow that brings the paddle under the ball, Space at
// the prompt) and New Game when a game has ended. Message boxes are written to stderr instead of
// waiting for OK.
//
//   tarvolin-autoplay [--level N] [--seconds S] [--report S] [--dir FOLDER] [--log FILE]
//                     [--record FILE]
//
// --level N   first plays at full speed, without drawing, until level N is reached; then the
//             window opens and play goes on at the game's own pace.
// --seconds S ends the program after S seconds at the game's pace (default: runs until closed).
// --report S  every S seconds writes a line to stderr: the seconds since the window opened, the
//             ticks the game timer delivered in that span and their rate, the level and the
//             games played ("report: t=60 ticks=3840 rate=64.00/s level=3 games=1").
// --dir F     the folder for the high-score files (default: the current folder).
// --log FILE  writes a line for each tick the game timer delivers ("tick NS N"), each paint of
//             the playfield ("paint NS") and each key press that reaches it ("press NS"), NS the
//             monotonic clock in nanoseconds, N the ticks so far: the pace and the frames as they
//             happened, and which ticks a press pulled forward, for tools/measure/pace.sh.
// --record F  records the game as `tarvolin --record F` does, from the window's Load on.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include "flow/handlers.h"
#include "model/keys.h"
#include "model/numeric.h"
#include "scores/file_calls.h"
#include "script/recording.h"
#include "testkit/pilot.h"
#include "tools/autoplay/options.h"
#include "ui/game_style.h"
#include "ui/game_view.h"
#include "ui/main_window.h"
#include "ui/recorder.h"

namespace {

using tarvolin::Game;
using tarvolin::ui::MainWindow;

class Pilot {
  public:
    explicit Pilot(MainWindow& w) : w_(w) {}

    // The games the pilot has started after one ended.
    int NewGames() const { return newGames_; }

    // Looks at the game and changes the held key if another is wanted.
    void Act() {
        Game& g = w_.Played();
        if (g.Ended) return;
        if (!g.mnuEnd.Enabled) {
            Release();
            w_.Action("mnuNew")->trigger();
            ++newGames_;
            return;
        }
        Want(Choose(g));
    }

  private:
    // The pilot strikes the ball at a different place on each hit, so its angles vary and no
    // brick stays out of reach.
    static Qt::Key Choose(const Game& g) {
        switch (tarvolin::pilot::Follow(g, tarvolin::pilot::VaryingAim(g))) {
        case tarvolin::key::Space: return Qt::Key_Space;
        case tarvolin::key::Left: return Qt::Key_Left;
        case tarvolin::key::Right: return Qt::Key_Right;
        default: return Qt::Key_unknown;
        }
    }

    void Send(QEvent::Type type, Qt::Key key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(w_.Playfield(), &event);
    }
    void Release() {
        if (held_ != Qt::Key_unknown) Send(QEvent::KeyRelease, held_);
        held_ = Qt::Key_unknown;
    }
    void Want(Qt::Key key) {
        if (key == held_) return;
        Release();
        if (key != Qt::Key_unknown) Send(QEvent::KeyPress, key);
        held_ = key;
    }

    MainWindow& w_;
    Qt::Key held_ = Qt::Key_unknown;
    int newGames_ = 0;
};

// The pace log: every tick, every paint and every key press with its moment. A tick is seen at
// the end of its first game step (every tick runs at least one), told apart from the next step by
// the window's count of ticks. A press is seen before the window's own filter hands it on, so it
// comes before the tick it pulls forward.
class PaceLog : public QObject {
  public:
    PaceLog(MainWindow& w, std::FILE* file) : w_(w), file_(file) {
        w.Played().AfterStep = [this](const Game&) {
            if (w_.Clock().TicksRun() == logged_) return;
            logged_ = w_.Clock().TicksRun();
            std::fprintf(file_, "tick %lld %lld\n", Now(), logged_ + 1);
        };
        w.Playfield()->installEventFilter(this);
    }
    ~PaceLog() override {
        w_.Played().AfterStep = nullptr;
        std::fclose(file_);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) std::fprintf(file_, "paint %lld\n", Now());
        if (event->type() == QEvent::KeyPress) std::fprintf(file_, "press %lld\n", Now());
        return false;
    }

  private:
    static long long Now() {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }

    MainWindow& w_;
    std::FILE* file_;
    long long logged_ = -1;
};

} // namespace

int main(int argc, char* argv[]) {
    tarvolin::IgnoreFileSizeSignal();
    // Read before the program connects to the display: a refused command line opens no window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const tarvolin::autoplay::Options options = tarvolin::autoplay::ReadOptions(arguments);
    if (options.help) {
        std::printf("%s\n", tarvolin::autoplay::kUsage);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "tarvolin-autoplay: %s\n%s\n", options.error.c_str(),
                     tarvolin::autoplay::kUsage);
        return 2;
    }
    tarvolin::script::Recording recording;
    if (!options.recordPath.empty()) {
        const std::string refused =
            tarvolin::ui::OpenRecording(recording, options.recordPath, "autoplay", options.folder);
        if (!refused.empty()) {
            std::fprintf(stderr, "cannot record into %s: %s\n", options.recordPath.c_str(),
                         refused.c_str());
            return 2;
        }
    }

    QApplication app(argc, argv);
    QApplication::setStyle(new tarvolin::ui::GameStyle);
    tarvolin::ui::QtHost host(
        [](const std::string& text, const std::string& title) {
            std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.substr(0, 40).c_str());
        },
        tarvolin::ui::QtHost::QuitApplication);
    host.folder = options.folder;
    MainWindow w(host);
    if (recording.Active()) w.Record(recording, options.recordPath);
    w.Load();
    Pilot pilot(w);
    w.Action("mnuFastPaddle")->trigger();

    // Full speed, nothing drawn (no event is handled meanwhile), until the level is reached.
    Game& g = w.Played();
    w.Action("mnuNew")->trigger();
    long ticks = 0;
    while (tarvolin::CaptionValue(g.lblLevel.Caption) < options.level && ticks < 50'000'000) {
        pilot.Act();
        w.Tick();
        ++ticks;
    }
    std::fprintf(stderr, "level %s after %ld ticks, score %d\n", g.lblLevel.Caption.c_str(), ticks,
                 g.Score);

    std::unique_ptr<PaceLog> paceLog;
    if (!options.logPath.empty()) {
        std::FILE* file = std::fopen(options.logPath.c_str(), "w");
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", options.logPath.c_str());
            return 1;
        }
        paceLog = std::make_unique<PaceLog>(w, file);
    }

    // The pilot looks at the game four times a tick, as quick as a player's reflexes.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { pilot.Act(); });
    look.start(4);
    if (options.seconds > 0)
        QTimer::singleShot(int(options.seconds * 1000), [] { QApplication::exit(0); });

    // The pace as the window delivers it, for long runs.
    QElapsedTimer clock;
    clock.start();
    QTimer reporter;
    long long ticksBefore = w.Clock().TicksRun();
    qint64 msBefore = 0;
    QObject::connect(&reporter, &QTimer::timeout, [&] {
        const qint64 ms = clock.elapsed();
        const long long ticks = w.Clock().TicksRun() - ticksBefore;
        std::fprintf(stderr, "report: t=%.0f ticks=%lld rate=%.2f/s level=%s games=%d\n",
                     ms / 1000.0, ticks, ticks * 1000.0 / double(ms - msBefore),
                     g.lblLevel.Caption.c_str(), 1 + pilot.NewGames());
        ticksBefore += ticks;
        msBefore = ms;
    });
    if (options.report > 0) reporter.start(int(options.report * 1000));
    const int status = QApplication::exec();
    w.EndRecording();
    return status;
}
