// A main window that records its game, with a clock the test moves on one tick at a time, and
// the runner's replay of what it recorded.
#pragma once

#include <QApplication>
#include <QKeyEvent>

#include <memory>

#include "script/fields.h"
#include "script/recording.h"
#include "testkit/script_runner.h"
#include "ui/game_view.h"
#include "ui/main_window.h"
#include "ui_support.h"

namespace tarvolin::uitest {

using testing::Contents;
using ui::GameClock;
using ui::MainWindow;
using script::TickPace;

// A main window that records its game, with a clock the test moves on one tick at a time.
struct RecordedWindow {
    tarvolin::uitest::LoggingQtHost rec;
    tarvolin::testing::TempFolder files;
    std::string path = files.str() + "/game.tarvolin";
    tarvolin::script::Recording recording;
    GameClock::TimePoint now{std::chrono::seconds(50)};
    std::unique_ptr<MainWindow> w;

    RecordedWindow() {
        std::error_code error;
        if (!recording.Open(path, "test", error)) qFatal("%s", error.message().c_str());
        w = std::make_unique<MainWindow>(rec.host, [this] { return now; });
        w->Record(recording, path);
    }
    Game& g() { return w->game(); }
    // The time moves on by n periods, each one firing the clock as its timer would.
    void Ticks(int n) {
        for (int i = 0; i < n && !g().Ended; ++i) {
            now += TickPace::kPeriod;
            w->clock().Fire();
        }
    }
    // Ticks until the condition holds, a limit of ticks at most; whether it came to hold.
    template <typename Until>
    bool TicksUntil(Until until, int limit) {
        for (int i = 0; i < limit && !until(); ++i) Ticks(1);
        return until();
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}) {
        QKeyEvent event(type, key, mods);
        QApplication::sendEvent(w->view(), &event);
    }
    void Tap(int key) {
        Key(QEvent::KeyPress, key);
        Key(QEvent::KeyRelease, key);
    }
    void Choose(const char* name) { w->Action(name)->trigger(); }

    // Ends the run as the program does, then replays the recording in a copy of the score files
    // it started from. Returns the first field in which the replay's model differs from the
    // window's, or "" when the two agree.
    QString Replay() {
        w->EndRecording();
        const std::string text = Contents(path);
        const std::string final = "# final " + tarvolin::script::Dump(g()) + "\ndump\n";
        if (!text.ends_with(final))
            return QStringLiteral("the recording ends without the final model");

        tarvolin::testing::Runner replay(path + ".start");
        if (replay.Run(text) != 0)
            return QString::fromStdString("the runner stopped: " + replay.err);
        return QString::fromStdString(
            tarvolin::script::FirstDifference(g(), replay.g).value_or(""));
    }
};

} // namespace tarvolin::uitest
