// The replay viewer: plays a recording back in the main window at the game's own pace. The game
// clock runs the recorded ticks, one a period as it runs the player's (64 a second), and the
// keys, menu commands and the close recorded between two ticks go to the game's handlers, in
// their order, before the second. The game's boxes show as they did and close by themselves.
//
// The viewer's own keys change the pace, never the game: Escape pauses and resumes, Right held
// runs four recorded ticks a period (none skipped), Ctrl+X or the close box ends the replay.
// Every checkpoint of the recording and its final model are checked as the replay reaches them;
// the first difference ends the replay (status 1), naming the tick and the value. Why a replay
// ended early is told in a box over the window, which waits for the viewer, as well as on
// standard error: a viewer who opened the recording from a file manager sees no terminal.
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

#include "script/script.h"
#include "ui/main_window.h"

namespace tarvolin::ui {

class ReplayFile;

class Replayer : public MainWindow::Driver {
  public:
    // The recorded ticks a period while Right is held.
    static constexpr int kFast = 4;

    // The box that tells why the replay ended, and waits until the viewer has read it.
    using TellFn = std::function<void(const std::string& text, const std::string& title)>;

    // Drives `window` through a recording, read from `recording` as the replay goes; the
    // window's DriveBy hands it the clock. `path` names the recording in what is told.
    Replayer(MainWindow& window, std::streambuf& recording, std::string path, TellFn tell);

    bool Idle() const override { return paused_ || finished_; }
    void Tick() override;
    void Key(bool press, int key, Qt::KeyboardModifiers modifiers) override;
    void Close() override;

    bool Paused() const { return paused_; }
    bool Fast() const { return fast_; }
    // The replay is over: the recording's end reached, a difference found, or ended by the viewer.
    bool Finished() const { return finished_; }
    // 0, 1 when the replay departed from the recording, 2 for a line that cannot be run.
    int Status() const { return status_; }
    // Why the replay ended, when there is something to tell; "" otherwise.
    const std::string& Message() const { return message_; }
    // Called once the replay is over.
    std::function<void()> onFinished;

  private:
    // What `print` and `dump` write, which the window does not show.
    class Unshown : public std::streambuf {
      protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    };

    void Finish(int status, std::string message);
    void ShowPace();

    MainWindow& window_;
    std::streambuf& recording_;
    std::string path_;
    TellFn tell_;
    Unshown unshown_;
    std::ostream shown_{&unshown_};
    script::Script script_;
    bool paused_ = false, fast_ = false, finished_ = false;
    int status_ = 0;
    std::string message_;
};

// Copies the recording's FILE.start/ and plays the recording in the main window, in the
// application already made; returns the exit status, after one line on standard error when there
// is something to tell.
int Replay(ReplayFile& file);

} // namespace tarvolin::ui
