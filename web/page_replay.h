// Watching a recording in the page, as `tarvolin --replay` shows one in the window: the recording
// is run as the runner runs it (script::Script), one recorded tick for each tick of the page's
// clock, four while Right is held; the events recorded between two ticks reach the game's
// handlers in their places, and nothing runs after the recording's end. Every checkpoint and the
// final model are checked as the replay reaches them. The viewer's keys change the pace, never
// the game: Escape pauses and resumes, Right held runs four ticks a period, Ctrl+X ends it.
#pragma once

#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

#include "model/game.h"
#include "script/script.h"

namespace tarvolin::web {

class PageReplay {
  public:
    // The recorded ticks a period while Right is held.
    static constexpr int kFast = 4;

    // Plays the recording in `path` (already in the page's file system) on `game`.
    PageReplay(Game& game, const std::string& path);
    bool Opened() const { return file_.is_open(); }

    bool Idle() const { return paused_ || finished_; }
    void Tick();
    void Key(bool press, int code, int shift);
    bool Finished() const { return finished_; }
    // What the title bar adds: " [REPLAY]", " [REPLAY, PAUSED]", " [REPLAY x4]", " [REPLAY,
    // ENDED]".
    const char* Pace() const;

  private:
    // What `print` and `dump` write, which the page does not show.
    class Unshown : public std::streambuf {
      protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    };
    void Finish(int status, const std::string& message);

    Game& g_;
    std::filebuf file_;
    Unshown unshown_;
    std::ostream shown_{&unshown_};
    script::Script script_;
    bool paused_ = false, fast_ = false, finished_ = false;
};

} // namespace tarvolin::web
