// Checkpoints in a recording: where the recording notes them, that a faithful replay passes them
// all, and that a replay that departs is stopped at the first one it fails, naming the tick and
// the value; the recording's format on its first line, and the recordings made before formats.
#include "script/checkpoint.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

#include "script/recording.h"
#include "script/text.h"
#include "testkit/recorded_game.h"
#include "testkit/recording_text.h"

namespace tarvolin {
namespace {

using namespace testing;

// About five seconds of play at Fast with the arrows, a pause, and the window closed in play.
const std::string& RecordedText() {
    static const std::string text = [] {
        RecordedGame game;
        game.Click("mnuFast");
        game.Click("mnuNew");
        game.Ticks(40);
        game.KeyDown(key::Left);
        game.Ticks(60);
        game.KeyUp(key::Left);
        game.KeyDown(key::Right);
        game.Ticks(50);
        game.KeyUp(key::Right);
        game.KeyDown(key::Escape); // pause
        game.KeyUp(key::Escape);
        game.Ticks(5);
        game.KeyDown(key::Escape); // resume
        game.KeyUp(key::Escape);
        game.Ticks(150);
        return game.Close();
    }();
    return text;
}

// A checkpoint is noted after each 64 ticks of play, where it stands among the events.
TEST(Checkpoints, AreNotedAfterEverySixtyFourTicks) {
    const std::vector<std::string> lines = SplitLines(RecordedText());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], script::CheckpointNames());
    long long ticks = 0;
    std::vector<long long> checked;
    for (const std::string& line : lines) {
        const std::vector<std::string> words = Words(line);
        if (words[0] == "tick") ticks += std::stoll(words[1]);
        if (line.starts_with("# check ")) {
            EXPECT_EQ(std::stoll(words[2]), ticks) << line;
            EXPECT_LT(line.size(), 400u) << line; // a few hundred bytes a second of play
            checked.push_back(ticks);
        }
    }
    EXPECT_EQ(ticks, 305);
    EXPECT_EQ(checked, (std::vector<long long>{64, 128, 192, 256}));

    Runner runner;
    EXPECT_EQ(runner.Run(RecordedText()), 0) << runner.err;
}

// A recording altered in one place, and what the runner says of it.
struct Alteration {
    const char* what;
    // Changes the recording's lines; returns the line at which the runner must stop.
    std::function<std::size_t(std::vector<std::string>&)> alter;
    int status;
    std::string message;
};

TEST(Checkpoints, ADepartureStopsTheReplayNamingItsTickAndValue) {
    const std::vector<std::string> original = SplitLines(RecordedText());
    for (const char* start :
         {"# check 64 ", "# check 128 ", "# check 192 ", "# final ", "keydown 37 0"})
        ASSERT_NE(LineOf(original, start), 0u) << start;
    const std::string score64 = Words(original[LineOf(original, "# check 64 ") - 1])[3 + 5];
    ASSERT_EQ(Words(original[1])[2 + 5], "Score");
    const std::string& final = original[LineOf(original, "# final ") - 1];
    const std::string hits = FinalValue(final, "PaddleHits");
    const Alteration cases[] = {
        {"a number in a checkpoint",
         [](auto& lines) { return SetCheckpointValue(lines, "# check 64 ", "Score", PlusOne); }, 1,
         "the replay departs from the recording at tick 64: Score is " + score64 + ", recorded " +
             PlusOne(score64)},
        {"a digest in a checkpoint",
         [](auto& lines) {
             return SetCheckpointValue(lines, "# check 192 ", "imgBall",
                                       [](auto&) { return std::string("00000000"); });
         },
         1, "the replay departs from the recording at tick 192: imgBall differs (40 values)"},
        {"the tick of a checkpoint",
         [](auto& lines) {
             const std::size_t at = LineOf(lines, "# check 128 ");
             lines[at - 1].replace(0, 12, "# check 127 ");
             return at;
         },
         1, "the replay departs from the recording at tick 127: the replay has run 128 ticks"},
        {"a value of the final model",
         [&](auto& lines) {
             const std::size_t at = LineOf(lines, "# final ");
             std::string& final = lines[at - 1];
             final.replace(final.find("\"PaddleHits\":") + 13, hits.size(), PlusOne(hits));
             return at;
         },
         1,
         "the replay departs from the recording at tick 305: the final PaddleHits is " + hits +
             ", recorded " + PlusOne(hits)},
        {"a value of the final model as long as a line may be",
         [&](auto& lines) {
             const std::size_t at = LineOf(lines, "# final ");
             std::string& final = lines[at - 1];
             final.replace(final.find("\"PaddleHits\":") + 13, hits.size(),
                           std::string(100'000, '7'));
             return at;
         },
         1,
         "the replay departs from the recording at tick 305: the final PaddleHits is " + hits +
             ", recorded " + std::string(40, '7') + "..."},
        {"a key press left out of the events",
         [](auto& lines) {
             lines.erase(lines.begin() + long(LineOf(lines, "keydown 37 0") - 1));
             return LineOf(lines, "# check 64 ");
         },
         // Without the press the paddle stood elsewhere when the ball came down on it.
         1, "the replay departs from the recording at tick 64: BallDX is -55, recorded 59"},
        {"a checkpoint short of a value",
         [](auto& lines) {
             const std::size_t at = LineOf(lines, "# check 128 ");
             lines[at - 1].erase(lines[at - 1].rfind(' '));
             return at;
         },
         2,
         "a checkpoint that does not list a tick and the " +
             std::to_string(Words(original[1]).size() - 2) + " groups named for it"},
        {"checkpoints with no line to name their groups",
         [](auto& lines) {
             lines.erase(lines.begin() + 1);
             return LineOf(lines, "# check 64 ");
         },
         2, "a checkpoint before the line naming its groups"},
    };
    for (const Alteration& c : cases) {
        std::vector<std::string> lines = original;
        const std::size_t at = c.alter(lines);
        Runner runner;
        EXPECT_EQ(runner.Run(JoinLines(lines)), c.status) << c.what;
        EXPECT_EQ(runner.err, "tarvolin-sim: line " + std::to_string(at) + ": " + c.message + "\n")
            << c.what;
        EXPECT_EQ(runner.out.find("{"), std::string::npos) << c.what; // stopped before the dump
    }
}

TEST(Checkpoints, TheFirstLineNamesTheFormat) {
    const std::pair<std::string, int> cases[] = {
        {script::RecordingHeader("1.0"), script::kRecordingFormat},
        // Made before formats were named.
        {"# Tarvolin 1.0: a game recorded in the window; replay it with tarvolin-sim (see the "
         "README)",
         1},
        {"# Tarvolin 1.2: a game recorded in the window, format 3; watch it with ...", 3},
        {"# Tarvolin 7.0: a game recorded in the window, format 99999999999999", INT_MAX},
        {"# Tarvolin 1.0: a game recorded in the window, format x", 0},
        {"# a comment", 0},
        {"tick 5", 0},
        {"", 0},
    };
    for (const auto& [line, format] : cases)
        EXPECT_EQ(script::RecordingFormat(line), format) << line;
}

// A recording of a newer format is refused at its first line; a scenario whose comments look
// like a recording's checks is never checked.
TEST(Checkpoints, OnlyRecordingsOfAKnownFormatAreChecked) {
    Runner newer;
    EXPECT_EQ(newer.Run("# Tarvolin 2.0: a game recorded in the window, format 3\ntick 5\n"), 2);
    EXPECT_EQ(newer.err, "tarvolin-sim: line 1: a recording made by a newer version of the game "
                         "(format 3); this version reads format 2 and older\n");

    Runner scenario;
    EXPECT_EQ(scenario.Run("# a scenario\n# check 1 x\n# final {\"Score\":5}\ntick 2\nprint "
                           "Score\n# check 9\n"),
              0)
        << scenario.err;
    EXPECT_EQ(scenario.out, "Score=0\n");
}

// A recording made before checkpoints and formats, by the game as it was then, replays to its
// own final model; its final model is checked.
TEST(Checkpoints, ARecordingMadeBeforeCheckpointsStillReplays) {
    const std::string path = std::string(TARVOLIN_RECORDINGS) + "/before_checkpoints.tarvolin";
    const std::string text = testing::Contents(path);
    ASSERT_EQ(script::RecordingFormat(text.substr(0, text.find('\n'))), 1);
    Runner runner(path + ".start");
    EXPECT_EQ(runner.Run(text), 0) << runner.err;
    const std::string final = text.substr(text.find("# final ") + 8);
    EXPECT_EQ(runner.out.substr(runner.out.rfind('{')), final.substr(0, final.find('\n') + 1));

    const std::string score = FinalValue(final, "Score");
    std::string altered = text;
    altered.replace(altered.find("\"Score\":", altered.find("# final ")) + 8, score.size(),
                    PlusOne(score));
    Runner departs(path + ".start");
    EXPECT_EQ(departs.Run(altered), 1);
    EXPECT_NE(departs.err.find("the final Score is " + score + ", recorded " + PlusOne(score)),
              std::string::npos)
        << departs.err;
}

} // namespace
} // namespace tarvolin
