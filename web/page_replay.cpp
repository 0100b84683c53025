#include "web/page_replay.h"

#include <optional>

#include "model/keys.h"
#include "model/texts.h"

namespace tarvolin::web {

PageReplay::PageReplay(Game& game, const std::string& path) : g_(game), script_(game, shown_) {
    file_.open(path, std::ios::in | std::ios::binary);
}

void PageReplay::Tick() {
    if (Idle()) return;
    const std::optional<script::Script::Stop> stop = script_.Advance(file_, fast_ ? kFast : 1);
    if (!stop) return;
    // A recording cut short (the game was killed) has no final model to compare.
    if (stop->status == 0 && !g_.Ended && !script_.FinalMet())
        return Finish(0, "the recording ends at tick " + std::to_string(script_.Ticks()) +
                             ", before the game did; the replay agreed with it up to there");
    Finish(stop->status, stop->message);
}

void PageReplay::Key(bool press, int code, int shift) {
    if (finished_) return;
    if (code == key::Escape) {
        if (press) paused_ = !paused_;
    } else if (code == key::Right) {
        fast_ = press;
    } else if (code == key::X && press && (shift & key::Ctrl)) {
        Finish(0, ""); // cut short by the viewer: there is no final model to check yet
    }
}

// Over the page as the replay left it, the line at fault and what was wrong with it; then the
// page ends, as the window closes.
void PageReplay::Finish(int status, const std::string& message) {
    if (std::exchange(finished_, true)) return;
    if (!message.empty())
        g_.host.ShowMessage((status == 0 ? kReplayEndedLead : kReplayStoppedLead) + message,
                            kReplayTitle);
    g_.host.EndProgram();
}

const char* PageReplay::Pace() const {
    return finished_ ? kReplayEnded
           : paused_ ? kReplayPaused
           : fast_   ? kReplayFast
                     : kReplayPlaying;
}

} // namespace tarvolin::web
