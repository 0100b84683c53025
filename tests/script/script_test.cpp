// The scenario runner's language: determinism, the errors that stop a script, and the end.
#include "script/script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "flow/handlers.h"
#include "script/fields.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

std::string RunScript(const std::string& text, int* status = nullptr) {
    testing::LoggingHost host;
    Game g(host);
    Form_Load(g);
    std::ostringstream out, err;
    std::istringstream in(text);
    int rc = script::Script(g, out).Run(in, err);
    if (status) *status = rc;
    return out.str() + err.str();
}

TEST(Script, TheSameScriptAlwaysGivesTheSameDump) {
    const std::string script = "click mnuFast\nclick mnuNew\nkeydown 39\ntick 300\nkeyup 39\n"
                               "keydown 37\ntick 500\nkeydown 32\ntick 200\ndump\n";
    const std::string first = RunScript(script);
    EXPECT_EQ(first, RunScript(script));
    EXPECT_NE(first.find("\"Level\":"), std::string::npos);
}

TEST(Script, LinesThatCannotRunStopWithTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"tick -1", "line 2:"},
        {"tick 1 2", "line 2:"},
        {"keydown", "line 2:"},
        {"keydown 40000", "line 2:"},
        {"click mnuNothing", "line 2:"},
        {"set BallDX 1.5", "line 2:"},
        {"set BallDX 70000", "line 2:"},
        {"set imgPaddle.Left abc", "line 2:"},
        {"set GameRunning 2", "line 2:"},
        {"set Picture imgBack4", "line 2:"},
        {"set Image7(0).Left 1", "line 2:"},
        {"print Image6(15).Top", "index out of range"},
        {"print", "line 2:"},
        {"jump", "unknown command"},
    };
    for (auto [line, want] : cases) {
        int status = 0;
        const std::string out =
            RunScript(std::string("# comment\n") + line + "\nprint Score\n", &status);
        EXPECT_EQ(status, 2) << line;
        EXPECT_NE(out.find(want), std::string::npos) << line << ": " << out;
        EXPECT_EQ(out.find("Score="), std::string::npos) << line; // nothing after it runs
    }
}

// After the end of the program nothing more runs, but a `dump` still shows the model as the
// program left it: a recorded game that ends by quitting ends with one.
TEST(Script, AfterTheEndOnlyADumpIsAnswered) {
    int status = 0;
    const std::string out = RunScript(
        "click mnuNew\nset Score 12\nclick mnuQuit\nprint Score\nnot a command\ndump\n", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find("Score=12"), std::string::npos);
    EXPECT_NE(out.find("\"Score\":12,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"mnuEnd.Enabled\":true"), std::string::npos) << out;
}

// Two models compared by `dump`'s fields: the first that differs is named, with both values.
TEST(Script, FirstDifferenceNamesTheFirstFieldThatDiffers) {
    struct Case {
        void (*change)(Model&);
        const char* want;
    };
    const Case cases[] = {
        {[](Model&) {}, ""},
        {[](Model& m) { m.Score = 12; }, "Score: 0 vs 12"},
        {[](Model& m) { m.PlayerName = "A\"B"; }, R"(PlayerName: "" vs "A\"B")"},
        {[](Model& m) { m.imgBall[3].Visible = true; }, "imgBall(3).Visible: false vs true"},
        {[](Model& m) { m.mnuFast.Checked = true; }, "mnuFast.Checked: false vs true"},
        // The first in `dump`'s order wins.
        {[](Model& m) {
             m.Image6[0].Left = 1;
             m.BallDX = -5;
         },
         "BallDX: 0 vs -5"},
    };
    for (const Case& c : cases) {
        const Model a;
        Model b;
        c.change(b);
        EXPECT_EQ(script::FirstDifference(a, b).value_or(""), c.want);
    }
}

TEST(Script, ADisabledMenuItemDoesNothing) {
    const std::string out = RunScript("click mnuEnd\nclick mnuPause\nprint mnuPause.Checked\n");
    EXPECT_EQ(out, "mnuPause.Checked=false\n");
}

} // namespace
} // namespace tarvolin
