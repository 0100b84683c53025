#include "ui/replayer.h"

#include <chrono>
#include <cstdio>

#include <QApplication>

#include "script/text.h"
#include "ui/labels.h"
#include "ui/replay_file.h"

namespace tarvolin::ui {

namespace {

// Long enough to read "Game Over!" or glance at the board; a key closes a box sooner.
constexpr std::chrono::milliseconds kBoxShownFor{1500};

} // namespace

Replayer::Replayer(MainWindow& window, std::vector<std::string> lines)
    : window_(window), lines_(std::move(lines)), script_(window.game(), shown_) {
    ShowPace();
}

void Replayer::Tick() {
    for (int i = 0; i < (fast_ ? kFast : 1) && !Idle(); ++i) Step();
}

void Replayer::Step() {
    while (!finished_) {
        if (ticksLeft_ > 0) {
            --ticksLeft_;
            Run("tick", next_);
            return;
        }
        if (next_ == lines_.size()) {
            // A recording cut short (the game was killed) has no final model to compare.
            Finish(0, script_.FinalMet()
                          ? ""
                          : "the recording ends at tick " + std::to_string(script_.Ticks()) +
                                ", before the game did; the replay agreed with it "
                                "up to there");
            return;
        }
        const std::size_t number = ++next_;
        if (const std::optional<long long> ticks = script::TickCount(lines_[number - 1])) {
            ticksLeft_ = *ticks;
            continue;
        }
        Run(lines_[number - 1], number);
        if (!finished_ && window_.game().Ended) CheckRest();
    }
}

void Replayer::Run(const std::string& line, std::size_t number) {
    if (const auto error = script_.RunLine(line))
        Finish(script_.Departed() ? 1 : 2, "line " + std::to_string(number) + ": " + *error);
}

// As in the runner, nothing is run once the program has ended; the checks that follow in the
// recording (its final model) are still made.
void Replayer::CheckRest() {
    while (!finished_ && next_ < lines_.size()) {
        const std::size_t number = ++next_;
        if (script::Trim(lines_[number - 1]).starts_with('#')) Run(lines_[number - 1], number);
    }
    Finish(0, "");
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
    if (onFinished) onFinished();
}

// The title bar says that this is a replay, and at which pace it runs.
void Replayer::ShowPace() {
    const char* pace = paused_ ? " [REPLAY, PAUSED]" : fast_ ? " [REPLAY x4]" : " [REPLAY]";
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
            QtHost::ModalBox(host.BoxParent(), text, title, kBoxShownFor);
        },
        [] {});
    host.folder = file.ScoresFolder();
    MainWindow window(host);
    Replayer replayer(window, file.Lines());
    replayer.onFinished = QtHost::QuitApplication;
    window.DriveBy(replayer);
    window.Load();
    if (!replayer.Finished()) QApplication::exec();
    if (!replayer.Message().empty())
        std::fprintf(stderr, "tarvolin: %s: %s\n", file.Path().c_str(), replayer.Message().c_str());
    return replayer.Status();
}

} // namespace tarvolin::ui
