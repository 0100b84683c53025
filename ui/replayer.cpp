#include "ui/replayer.h"

#include <chrono>
#include <cstdio>

#include <QApplication>

#include "model/texts.h"
#include "ui/labels.h"
#include "ui/message_box.h"
#include "ui/replay_file.h"

namespace tarvolin::ui {

namespace {

// Long enough to read "Game Over!" or glance at the board; a key closes a box sooner.
constexpr std::chrono::milliseconds kBoxShownFor{1500};

} // namespace

Replayer::Replayer(MainWindow& window, std::streambuf& recording, std::string path, TellFn tell)
    : window_(window), recording_(recording), path_(std::move(path)), tell_(std::move(tell)),
      script_(window.Played(), shown_) {
    ShowPace();
}

// The recording is run as the runner runs it (script::Script), a tick a period (four while
// Right is held): the events up to the next recorded tick, then that tick.
void Replayer::Tick() {
    if (Idle()) return;
    const std::optional<script::Script::Stop> stop = script_.Advance(recording_, fast_ ? kFast : 1);
    if (!stop) return;
    // A recording cut short (the game was killed) has no final model to compare.
    if (stop->status == 0 && !window_.Played().Ended && !script_.FinalMet())
        return Finish(0, "the recording ends at tick " + std::to_string(script_.Ticks()) +
                             ", before the game did; the replay agreed with it up to there");
    Finish(stop->status, stop->message);
}

void Replayer::Key(bool press, int key, Qt::KeyboardModifiers modifiers) {
    if (finished_) return;
    if (key == Qt::Key_Escape) {
        if (press) paused_ = !paused_;
    } else if (key == Qt::Key_Right) {
        fast_ = press;
    } else if (key == Qt::Key_X && press && modifiers.testFlag(Qt::ControlModifier)) {
        Finish(0, ""); // cut short by the viewer: there is no final model to check yet
        return;
    }
    ShowPace();
}

void Replayer::Close() {
    Finish(0, "");
}

void Replayer::Finish(int status, std::string message) {
    if (finished_) return;
    finished_ = true;
    status_ = status;
    message_ = std::move(message);
    ShowPace();
    // Over the window as the replay left it, the line at fault and what was wrong with it.
    if (!message_.empty() && tell_)
        tell_((status_ == 0 ? kReplayEndedText : kReplayStoppedText) + path_ + ", " + message_,
              kReplayTitle);
    if (onFinished) onFinished();
}

// The title bar says that this is a replay, and at which pace it runs.
void Replayer::ShowPace() {
    const char* pace = finished_ ? " [REPLAY, ENDED]"
                       : paused_ ? " [REPLAY, PAUSED]"
                       : fast_   ? " [REPLAY x4]"
                                 : " [REPLAY]";
    window_.setWindowTitle(QString::fromLatin1(kMainWindowTitle) + QString::fromLatin1(pace));
}

int Replay(ReplayFile& file) {
    std::string error;
    if (!file.CopyStart(error)) {
        std::fprintf(stderr, "tarvolin: %s\n", error.c_str());
        return 2;
    }
    // The game ends the program through the host; in a replay the replayer then meets the
    // recording's last checks and ends it.
    QtHost host(
        [&host](const std::string& text, const std::string& title) {
            ModalBox(host.BoxParent(), text, title, kBoxShownFor);
        },
        [] {});
    host.folder = file.ScoresFolder();
    MainWindow window(host);
    window.RememberPlaceIn(WindowPlace::PlayersFile());
    Replayer replayer(window, file.Input(), file.Path(),
                      [&window](const std::string& text, const std::string& title) {
                          ModalBox(&window, text, title);
                      });
    replayer.onFinished = QtHost::QuitApplication;
    window.DriveBy(replayer);
    window.Load();
    if (!replayer.Finished()) QApplication::exec();
    window.KeepPlace();
    if (!replayer.Message().empty())
        std::fprintf(stderr, "tarvolin: %s: %s\n", file.Path().c_str(), replayer.Message().c_str());
    return replayer.Status();
}

} // namespace tarvolin::ui
