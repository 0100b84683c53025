// The one way in for a front end: every event a window, a page, the runner or a test hands to
// the game's handlers goes through a Session. When a recording is attached, each event is
// recorded first and then handled, so that the recording holds exactly what the handlers were
// given, in their order, and replays to the same game. Plain C++ with no clock of its own: the
// front end decides when ticks run and when the recording's lines are written out.
#pragma once

#include <cstdint>
#include <functional>
#include <system_error>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "model/game.h"
#include "script/recording.h"

namespace tarvolin::script {

class Session {
  public:
    explicit Session(Game& game) : g_(game) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Game& Played() { return g_; }
    const Game& Played() const { return g_; }

    // Records every event from now on into `recording`, already open. `onRecorded`, if given,
    // is called after each event recorded: the front end writes the lines out soon.
    void Record(Recording& recording, std::function<void()> onRecorded = {}) {
        recording_ = &recording;
        onRecorded_ = std::move(onRecorded);
    }

    // The main window loads (its Load handler, which may show the board); a recording's script
    // begins once it has, with the name the game took.
    void Load();
    // One tick of the game timer. Recording a tick costs a counter (a checkpoint once a second).
    void Tick() {
        if (recording_) {
            recording_->Tick(g_);
            Recorded();
        }
        tmrAll_Timer(g_);
    }
    void KeyDown(std::int16_t code, std::int16_t shift);
    void KeyUp(std::int16_t code, std::int16_t shift);
    // A menu command, chosen in a menu, by its shortcut or by the front end itself. A disabled
    // item is recorded all the same and does nothing, in the game as in its replay.
    void Click(const MenuCommand& command);
    // The player closes the main window.
    void Unload();
    // The run is over: the recording, if any, ends with the final model and is written out.
    // What the last write said (nothing when there is no recording).
    std::error_code End();

  private:
    void Recorded() {
        if (onRecorded_) onRecorded_();
    }

    Game& g_;
    Recording* recording_ = nullptr;
    std::function<void()> onRecorded_;
};

} // namespace tarvolin::script
