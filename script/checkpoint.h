// Checkpoints: a recording notes the model once a second of play (every 64 ticks), so that a
// replay that parts from the recording says at which tick, and in which of the model's values,
// it first did. A recording replayed by another version of the game then points at the first
// difference instead of at a final model that differs everywhere.
//
// A checkpoint lists the model by groups of the runner's field table: the values of one element
// ("imgBall(0).Left" ... "imgBall(7).Visible" are the group imgBall; "Score" is a group of its
// own). A group of one number or flag is written as it stands, so a difference names its value;
// any other group as a digest of its values, which names only the group. The recording names the
// groups once, after its first line, and each checkpoint lists them in that order:
//
//   # checkpoints BallDX BallDY StepCount ... imgPaddle imgBall Image1 ...
//   # check 640 -16 32 1280 ... 5f3a91c2 0c77e01a ...
//
// A replay checks the groups it knows by those names, so a group that one version has and the
// other has not is passed over. The `# final` line, the whole model as `dump` writes it, is
// checked alike, value by value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

namespace tarvolin::script {

inline constexpr long long kCheckpointEvery = 64; // ticks: a second at the game's pace

// The line that names the groups, and the line of one checkpoint after `tick` ticks of play.
std::string CheckpointNames();
std::string CheckpointLine(const Model& m, long long tick);

// What a replay found at a line of the recording.
struct Finding {
    enum class Kind {
        Departs,   // the replay is not where the recording was
        Unreadable // the line cannot be read, or the recording is of a format this version cannot
    };
    Kind kind;
    std::string message;
};

// Checks a replay against the recording it replays, line by line as the replay reaches them.
// A script that is not a recording (a scenario) is never checked.
class Checker {
  public:
    // The script's first line: whether it is a recording, and of a format this version reads.
    std::optional<Finding> Start(std::string_view firstLine);
    // A comment of the script, met where the replay stands: after `ticks` ticks, with model `m`.
    std::optional<Finding> Meet(std::string_view comment, const Model& m, long long ticks);
    // Whether the recording's final model has been met (and so checked).
    bool FinalMet() const { return finalMet_; }

  private:
    std::optional<Finding> Names(std::string_view names);
    std::optional<Finding> Check(std::string_view line, const Model& m, long long ticks);
    std::optional<Finding> Final(std::string_view json, const Model& m, long long ticks);

    int format_ = 0; // 0: not a recording
    bool named_ = false;
    bool finalMet_ = false;
    // For each group the recording names, the index of the same group here, if this version
    // has it.
    std::vector<std::optional<std::size_t>> groups_;
};

} // namespace tarvolin::script
