// Fuzz target: arbitrary bytes become a session at the main window (timer ticks, key downs and
// ups with any codes and modifiers, menu commands, closing the window), with the game's
// invariants checked after every step and every event. A broken invariant aborts.
//
// The input is read as operations, each a byte (some take arguments from the bytes after it):
// its low three bits the kind, the high five an argument a:
//   0 a+1 ticks               1 (a+1) x 50 ticks          2 key down, 3 key up: one of 16 keys,
//   4 key down (a even) or up (a odd) with a code and modifiers from the next four bytes,
//   5 a menu command by its place in the menu table,
//   6 a < 16: (a+1) x 40 ticks of a follower that keeps the paddle under the ball, offset by the
//     next byte; a >= 16: (a-15) x 100 ticks of the bot, seeded by the next byte,
//   7 a < 2: closing the window; otherwise one key tapped for a tick.
// For keys 2 and 3 with a >= 16 the next byte gives the modifiers.
//
// With TARVOLIN_FUZZ_SCRIPT set in the environment the session is also written to standard
// output as a scenario for tarvolin-sim, so a failing input becomes a readable reproduction.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "model/texts.h"
#include "proof/bot.h"
#include "proof/invariants.h"
#include "testkit/logging_host.h"
#include "testkit/pilot.h"

namespace {

using namespace tarvolin;

// A session's length in timer ticks (two game steps each): room for a level or two at the faster
// ball speeds. The bot test plays all 45 levels.
constexpr long kMaxTicks = 4'000;
// Keys the game knows, and a few it does not.
constexpr std::int16_t kKeys[16] = {
    key::Left,     key::Right,   key::Space,  key::Escape, key::X,  key::F9,   key::R,  0,
    key::ShiftKey, key::CtrlKey, key::AltKey, key::Return, key::Up, key::Down, key::F1, key::A};
constexpr const char* kTitles[] = {kBoardTitle, kRulesTitle, kCreditsTitle, kGameBoxTitle};

void Abort(const std::string& what) {
    std::fprintf(stderr, "fuzz_game: %s\n", what.c_str());
    std::abort();
}

class Session {
  public:
    Session(const std::uint8_t* data, std::size_t size, std::ostream* script)
        : data_(data), size_(size), script_(script) {
        t_.host.env["NWUSERNAME"] = "fuzz";
        Form_Load(t_.g);
        checker_.emplace(t_.g, proof::Invariants::OnFailure::Abort);
    }

    void Run() {
        while (pos_ < size_ && !t_.g.Ended && ticks_ < kMaxTicks) {
            const std::uint8_t op = Byte();
            const int arg = op >> 3; // 0 .. 31
            switch (op & 7) {
            case 0: Ticks(arg + 1); break;
            case 1: Ticks((arg + 1) * 50L); break;
            case 2: KeyDown(kKeys[arg % 16], arg >= 16 ? Byte() % 8 : 0); break;
            case 3: KeyUp(kKeys[arg % 16], arg >= 16 ? Byte() % 8 : 0); break;
            case 4: {
                const std::int16_t code = Word(), shift = Word();
                if (arg & 1) {
                    KeyUp(code, shift);
                } else {
                    KeyDown(code, shift);
                }
                break;
            }
            case 5: Click(kMenuCommands[arg % kMenuCommands.size()]); break;
            case 6:
                if (arg < 16) {
                    Follow((arg + 1) * 40L, static_cast<std::int8_t>(Byte()) * 8.0f);
                } else {
                    Play((arg - 15) * 100L, Byte());
                }
                break;
            default:
                if (arg < 2) {
                    Unload();
                } else {
                    KeyDown(kKeys[arg % 16], 0);
                    Ticks(1);
                    KeyUp(kKeys[arg % 16], 0);
                }
            }
        }
        FlushTicks();
        CheckHost();
    }

  private:
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int16_t Word() {
        const unsigned lo = Byte(), hi = Byte();
        return static_cast<std::int16_t>(lo | (hi << 8));
    }

    void Ticks(long n) {
        for (long i = 0; i < n && !t_.g.Ended && ticks_ < kMaxTicks; ++i) {
            tmrAll_Timer(t_.g);
            ++ticks_;
            ++pendingTicks_;
            checker_->AfterEvent();
        }
        CheckHost();
    }

    void KeyDown(std::int16_t code, std::int16_t shift) {
        Write("keydown " + std::to_string(code) + " " + std::to_string(shift));
        const bool ended = t_.g.Ended;
        Form_KeyDown(t_.g, code, shift);
        checker_->AfterEvent();
        CheckHost();
        // The last key pressed is the one held; Ctrl+X and Ctrl+F9, Ctrl alone, end the program.
        const bool quits = shift == key::Ctrl && (code == key::X || code == key::F9);
        if (!ended && (t_.g.KeyHeld != code || t_.g.Ended != quits)) {
            Abort("key down " + std::to_string(code) + " with modifiers " + std::to_string(shift) +
                  " left KeyHeld " + std::to_string(t_.g.KeyHeld) +
                  (t_.g.Ended ? " and ended the program" : ""));
        }
    }

    void KeyUp(std::int16_t code, std::int16_t shift) {
        Write("keyup " + std::to_string(code) + " " + std::to_string(shift));
        const std::int16_t held = t_.g.KeyHeld;
        Form_KeyUp(t_.g, code, shift);
        checker_->AfterEvent();
        // Only letting go of the key held clears it.
        if (!t_.g.Ended && t_.g.KeyHeld != (code == held ? 0 : held)) {
            Abort("key up " + std::to_string(code) + " with " + std::to_string(held) +
                  " held left KeyHeld " + std::to_string(t_.g.KeyHeld));
        }
    }

    void Click(const MenuCommand& cmd) {
        Write("click " + std::string(cmd.name));
        const bool newGame = cmd.name == "mnuNew";
        Choose(t_.g, cmd);
        checker_->AfterEvent(newGame);
        CheckHost();
        if (cmd.name == "mnuQuit" && !t_.g.Ended) Abort("Exit did not end the program");
    }

    void Unload() {
        Write("unload");
        Form_Unload(t_.g);
        checker_->AfterEvent();
        if (!t_.g.Ended) Abort("closing the window did not end the program");
    }

    // The bot plays for a while, to reach the later levels: their layouts, moving bricks and
    // narrower paddles. Each session has one bot; the first seed given is its seed.
    void Play(long ticks, std::uint8_t seed) {
        if (!player_) {
            player_ =
                std::make_unique<proof::Player>(t_.g, seed, [this](std::int16_t code, bool down) {
                    if (down) {
                        KeyDown(code, 0);
                    } else {
                        KeyUp(code, 0);
                    }
                });
        }
        for (long i = 0; i < ticks && !t_.g.Ended && ticks_ < kMaxTicks; ++i) {
            player_->ChooseKeys();
            Ticks(1);
        }
    }

    // The simple player for a while: it serves at the prompt and keeps the paddle under the
    // ball, `offset` twips to one side, so the input decides where the returns go.
    void Follow(long ticks, float offset) {
        const Game& g = t_.g;
        for (long i = 0; i < ticks && !g.Ended && ticks_ < kMaxTicks; ++i) {
            const std::int16_t want = pilot::Follow(g, offset);
            if (g.KeyHeld != want) {
                if (g.KeyHeld != 0) KeyUp(g.KeyHeld, 0);
                if (want != 0) KeyDown(want, 0);
            }
            Ticks(1);
        }
    }

    // Every box carries one of the game's titles; the program ends once at most.
    void CheckHost() {
        for (; boxesSeen_ < t_.host.boxes.size(); ++boxesSeen_) {
            bool known = false;
            for (const char* title : kTitles)
                known = known || t_.host.boxes[boxesSeen_].title == title;
            if (!known) Abort("a box titled \"" + t_.host.boxes[boxesSeen_].title + "\"");
        }
        if (t_.host.endCount != (t_.g.Ended ? 1 : 0)) {
            Abort("the program ended " + std::to_string(t_.host.endCount) + " times");
        }
    }

    void FlushTicks() {
        if (script_ && pendingTicks_ > 0) *script_ << "tick " << pendingTicks_ << std::endl;
        pendingTicks_ = 0;
    }
    void Write(const std::string& line) {
        if (!script_) return;
        FlushTicks();
        *script_ << line << std::endl;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::ostream* script_;
    testing::TestGame t_;
    std::optional<proof::Invariants> checker_;
    std::unique_ptr<proof::Player> player_;
    long ticks_ = 0;
    long pendingTicks_ = 0;
    std::size_t boxesSeen_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool printScript = std::getenv("TARVOLIN_FUZZ_SCRIPT") != nullptr;
    Session session(data, size, printScript ? &std::cout : nullptr);
    session.Run();
    return 0;
}
