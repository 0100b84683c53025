// A game recorded in the runner's language: the lines it writes, that the runner replays them to
// the same model, and how it meets a file it cannot write.
#include "script/recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "script/fields.h"
#include "script/script.h"
#include "testkit/logging_host.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays a game through the handlers as the window does, recording each event it hands them.
struct RecordedGame {
    testing::TempFolder dir;
    std::string path = dir.str() + "/game.tarvolin";
    testing::LoggingHost host;
    Game g{host};
    script::Recording rec;

    RecordedGame() {
        std::error_code error;
        EXPECT_TRUE(rec.Open(path, "9.9", error)) << error.message();
        host.env["NWUSERNAME"] = "anna";
        Form_Load(g);
        rec.Begin(g);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            rec.Tick();
            tmrAll_Timer(g);
        }
    }
    void KeyDown(std::int16_t code, std::int16_t shift = 0) {
        rec.KeyDown(code, shift);
        Form_KeyDown(g, code, shift);
    }
    void KeyUp(std::int16_t code, std::int16_t shift = 0) {
        rec.KeyUp(code, shift);
        Form_KeyUp(g, code, shift);
    }
    void Click(const char* name) {
        rec.Click(name);
        Choose(g, MenuCommandNamed(name));
    }
};

TEST(Recording, WritesTheEventsAsTheRunnersCommands) {
    RecordedGame game;
    game.Click("mnuNew");
    game.Ticks(3);
    game.KeyDown(key::Right);
    game.Ticks(2);
    game.KeyUp(key::Right);
    game.KeyDown(key::X, key::Ctrl | key::Shift);
    game.rec.Unload();
    Form_Unload(game.g);
    game.rec.End(game.g);
    ASSERT_FALSE(game.rec.Write());
    const std::string text = Contents(game.path);
    const std::string head = "# Tarvolin 9.9: a game recorded in the window; replay it with "
                             "tarvolin-sim (see the README)\n"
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
    game.rec.Unload();
    Form_Unload(game.g); // saves the game in progress
    game.rec.End(game.g);
    ASSERT_FALSE(game.rec.Write());

    const std::string text = Contents(game.path);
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

// A write that fails (a full disk) stops the recording for good; it says why once.
TEST(Recording, AFailedWriteStopsTheRecording) {
    script::Recording rec;
    std::error_code error;
    ASSERT_TRUE(rec.Open("/dev/full", "1.0", error) || error == std::errc::no_space_on_device);
    if (rec.Active()) { // the first line may still sit in the kernel's buffer for the device
        rec.Tick();
        rec.KeyDown(key::Space, 0);
        EXPECT_EQ(rec.Write(), std::errc::no_space_on_device);
    }
    EXPECT_FALSE(rec.Active());
    rec.Tick();
    rec.Unload();
    EXPECT_FALSE(rec.Pending());
    EXPECT_FALSE(rec.Write());
}

} // namespace
} // namespace tarvolin
