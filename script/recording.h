// A game recorded as the main window plays it, in the scenario runner's own command language, so
// that `tarvolin-sim` and `tarvolin --replay` replay it exactly: every event the window hands to
// the game's handlers, in the order it handled them.
//
//   # Tarvolin 1.0: a game recorded in the window, format 2; ...  (the version and the format)
//   # checkpoints BallDX BallDY ... imgBall Image1 ...             (what each checkpoint lists)
//   set PlayerName "ANNA"                                (the name the window used)
//   tick 37                                              (consecutive ticks as one line)
//   keydown 39 0 / keyup 39 0 / click mnuNew / unload
//   # check 64 -16 32 ... 5f3a91c2 ...                   (the model after each 64 ticks of play)
//   # final {...}                                        (the window's own final model)
//   dump                                                 (the replay's final model)
//
// Message boxes need no line: the runner closes each at once, as the player did. Recording a tick
// costs a counter, and a checkpoint once a second of play (script/checkpoint.h); the lines gather
// in a buffer that the window writes out a few times a second, so a game that is killed leaves a
// file that replays up to its last write.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "model/model.h"
#include "script/checkpoint.h"

namespace tarvolin::script {

// The format of the recordings this version writes, named on their first line. A reader refuses a
// recording of a higher format: it may hold lines that an older reader would misread. The format
// goes up whenever what a recording's lines can hold or mean changes: a new command, a command
// that comes to mean something else, checkpoints computed another way. A new value of the model
// does not raise it: it is a new checkpoint group, which an older replay passes over, and a new
// field of the final model, which it does not check. Format 1 is that of the recordings made
// before formats were named: they have no checkpoints, and a first line without "format N".
inline constexpr int kRecordingFormat = 2;

// The first line of a recording made by this version of the game.
std::string RecordingHeader(std::string_view version);
// What a file's first line says: 0 when it does not begin a recording, else the recording's
// format. A recording's first line begins "# Tarvolin " and holds "a game recorded in the window".
int RecordingFormat(std::string_view firstLine);

class Recording {
  public:
    Recording() = default;
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Creates or empties the file and writes the first line, naming the version and the format,
    // and the names the checkpoints list. False, with the reason in `error`, when the file cannot
    // be opened or written, or may not be: a file that exists and is not a regular file (a pipe
    // without a reader would hold the game up before its window opens), and any of `keep`, the
    // files a recording must never empty (the high-score files), found by what the file is,
    // whatever path names it. A refused file is left as it was. A file that cannot take its first
    // lines (a full disk) is refused too: one made here is removed again, one that was there is
    // left empty.
    bool Open(const std::string& path, std::string_view version, std::error_code& error,
              std::span<const std::string> keep = {});
    // Recording runs from Open until a write fails.
    bool Active() const { return fd_ >= 0; }

    // The window has loaded: from here the runner's script begins.
    void Begin(const Model& m);
    // Called as a tick begins: the model is that of the ticks before it and the events since.
    // Once every 64 ticks it is noted as a checkpoint.
    void Tick(const Model& m) {
        if (played_ > 0 && played_ % kCheckpointEvery == 0 && Active())
            Line(CheckpointLine(m, played_));
        ++ticks_;
        ++played_;
    }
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
    long long ticks_ = 0;  // ticks since the last line
    long long played_ = 0; // ticks since the recording began
    std::string buffer_;   // lines not yet written; its room is kept between writes
};

} // namespace tarvolin::script
