// A game recorded as the main window plays it, in the scenario runner's own command language, so
// that `tarvolin-sim` replays it exactly: every event the window hands to the game's handlers, in
// the order it handled them.
//
//   # Tarvolin 1.0: a game recorded in the window ...   (the version, at the top)
//   set PlayerName "ANNA"                                (the name the window used)
//   tick 37                                              (consecutive ticks as one line)
//   keydown 39 0 / keyup 39 0 / click mnuNew / unload
//   # final {...}                                        (the window's own final model)
//   dump                                                 (the replay's final model)
//
// Message boxes need no line: the runner closes each at once, as the player did. Recording a tick
// costs a counter; the lines gather in a buffer that the window writes out a few times a second,
// so a game that is killed leaves a file that replays up to its last write.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "model/model.h"

namespace tarvolin::script {

class Recording {
  public:
    Recording() = default;
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Creates or empties the file and writes the first line, naming the version. False, with
    // the reason in `error`, when the file cannot be opened or written, or may not be: a file
    // that exists and is not a regular file (a pipe without a reader would hold the game up
    // before its window opens), and any of `keep`, the files a recording must never empty (the
    // high-score files), found by what the file is, whatever path names it. A refused file is
    // left as it was.
    bool Open(const std::string& path, std::string_view version, std::error_code& error,
              std::span<const std::string> keep = {});
    // Recording runs from Open until a write fails.
    bool Active() const { return fd_ >= 0; }

    // The window has loaded: from here the runner's script begins.
    void Begin(const Model& m);
    void Tick() { ++ticks_; }
    void KeyDown(std::int16_t code, std::int16_t shift);
    void KeyUp(std::int16_t code, std::int16_t shift);
    void Click(std::string_view item);
    void Unload();
    // The run is over: the window's final model, then the `dump` that the replay answers with.
    void End(const Model& m);

    // Whether there are lines (or ticks) not yet written.
    bool Pending() const { return Active() && (ticks_ > 0 || !buffer_.empty()); }
    // Writes out what has gathered. A write that fails stops the recording for good and says
    // why; the file keeps what was written before.
    std::error_code Write();

  private:
    void Line(std::string_view a, std::string_view b = {}, std::string_view c = {},
              std::string_view d = {});
    void Key(std::string_view command, std::int16_t code, std::int16_t shift);
    void TicksLine();

    int fd_ = -1;
    long long ticks_ = 0; // ticks since the last line
    std::string buffer_;  // lines not yet written; its room is kept between writes
};

} // namespace tarvolin::script
