// A game recorded in the runner's language: the lines it writes, that the runner replays them to
// the same model, and how it meets a file it cannot write.
#include "script/recording.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "script/fields.h"
#include "script/script.h"
#include "testkit/recorded_game.h"

namespace tarvolin {
namespace {

using testing::Contents;
using testing::RecordedGame;

TEST(Recording, WritesTheEventsAsTheRunnersCommands) {
    RecordedGame game;
    game.Click("mnuNew");
    game.Ticks(3);
    game.KeyDown(key::Right);
    game.Ticks(2);
    game.KeyUp(key::Right);
    game.KeyDown(key::X, key::Ctrl | key::Shift);
    const std::string text = game.Close();
    const std::string head =
        "# Tarvolin 9.9: a game recorded in the window, format 2; watch it "
        "with tarvolin --replay, replay it with tarvolin-sim (see the README)\n" +
        script::CheckpointNames() +
        "\n"
        "set PlayerName \"ANNA\"\n"
        "click mnuNew\n"
        "tick 3\n"
        "keydown 39 0\n"
        "tick 2\n"
        "keyup 39 0\n"
        "keydown 88 3\n"
        "unload\n"
        "# final {";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - 7), "}\ndump\n");
}

// What the handlers did with the events, the runner does again from the file: its dump equals
// the recorded final model field for field.
TEST(Recording, TheRunnerReplaysItToTheSameModel) {
    RecordedGame game;
    game.Click("mnuFast");
    game.Click("mnuNew");
    game.Ticks(40);
    game.KeyDown(key::Left);
    game.Ticks(25);
    game.KeyDown(key::Escape); // pause
    game.Ticks(5);
    game.KeyUp(key::Escape);
    game.KeyDown(key::Escape); // resume
    game.Ticks(400);
    const std::string text = game.Close(); // saves the game in progress
    const std::string final = text.substr(text.find("# final ") + 8);
    testing::LoggingHost host; // another name in this environment: the recording sets its own
    host.env["USER"] = "boris";
    testing::TempFolder replayDir;
    host.folder = replayDir.str();
    Game replay(host);
    Form_Load(replay);
    std::istringstream in(text);
    std::ostringstream out, err;
    EXPECT_EQ(script::Script(replay, out).Run(in, err), 0) << err.str();
    const std::string dump = out.str();
    EXPECT_EQ(dump.substr(0, dump.find('\n')), final.substr(0, final.find('\n')));
    EXPECT_EQ(script::FirstDifference(game.g, replay), std::nullopt);
    EXPECT_EQ(replay.PlayerName, "ANNA");
    EXPECT_TRUE(replay.Ended);
}

TEST(Recording, AFileThatCannotBeOpenedIsRefused) {
    testing::TempFolder dir;
    script::Recording rec;
    std::error_code error;
    EXPECT_FALSE(rec.Open(dir.str() + "/no/such/folder/game.tarvolin", "1.0", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(rec.Active());
}

// An old recording in the file is recorded over: nothing of it is left after the new lines.
TEST(Recording, AnOldFileIsRecordedOver) {
    testing::TempFolder dir;
    dir.Write("game.tarvolin", std::string(10'000, '#'));
    script::Recording rec;
    std::error_code error;
    ASSERT_TRUE(rec.Open(dir.str() + "/game.tarvolin", "1.0", error)) << error.message();
    EXPECT_EQ(Contents(dir.str() + "/game.tarvolin").find("##"), std::string::npos);
}

// A write that fails (a full disk; here the file size limit) stops the recording for good; it
// says why once.
TEST(Recording, AFailedWriteStopsTheRecording) {
    testing::TempFolder dir;
    script::Recording rec;
    const Model m;
    std::error_code error;
    ASSERT_TRUE(rec.Open(dir.str() + "/game.tarvolin", "1.0", error)) << error.message();
    // The file may grow no further: a write fails with EFBIG instead of a signal.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limit = old;
    limit.rlim_cur = 200;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    for (int i = 0; i < 100; ++i) rec.KeyDown(key::Space, 0);
    const std::error_code failed = rec.Write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failed, std::errc::file_too_large);
    EXPECT_FALSE(rec.Active());
    rec.Tick(m);
    rec.Unload();
    EXPECT_FALSE(rec.Pending());
    EXPECT_FALSE(rec.Write());
}

} // namespace
} // namespace tarvolin
