// The scenario runner's language: determinism, the errors that stop a script, and the end.
#include "script/script.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <streambuf>
#include <system_error>

#include "flow/handlers.h"
#include "script/fields.h"
#include "testkit/logging_host.h"
#include "testkit/script_runner.h"

namespace tarvolin {
namespace {

// Runs a script from `in` on a fresh game; its output, then what it wrote to standard error.
std::string RunScript(std::istream& in, int* status = nullptr, std::ostream* output = nullptr) {
    testing::LoggingHost host;
    Game g(host);
    Form_Load(g);
    std::ostringstream out, err;
    int rc = script::Script(g, output ? *output : out).Run(in, err);
    if (status) *status = rc;
    return out.str() + err.str();
}

std::string RunScript(const std::string& text, int* status = nullptr) {
    std::istringstream in(text);
    return RunScript(in, status);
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
        {"tick 100000001", "from 0 to 100000000"},
        {"tick 9223372036854775807", "from 0 to 100000000"},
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

// Messages quote what they could not run, but only its start: a huge line gives one short line.
TEST(Script, AMessageQuotesOnlyTheStartOfAHugeWord) {
    const std::string huge(100'000, 'x'), start(40, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {huge, "unknown command '" + start + "...'"},
        {"click " + huge, "unknown menu item '" + start + "...'"},
        {"print " + huge, "unknown name '" + start + "...'"},
        {"set " + huge + " 1", "unknown name '" + start + "...'"},
        {"print imgBall(" + huge + ")",
         "index out of range in 'imgBall(" + start.substr(8) + "...'"},
        // Cut before a character, never inside its UTF-8 bytes.
        {std::string(39, 'x') + "\xC3\xA9" + huge,
         "unknown command '" + std::string(39, 'x') + "...'"},
    };
    for (const auto& [line, want] : cases) {
        int status = 0;
        const std::string err = RunScript(line + "\n", &status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err, "tarvolin-sim: line 1: " + want + "\n");
    }
}

// Scripts and recordings saved with any system's line ends run line by line: a line feed, a
// carriage return and line feed, or a carriage return alone (old Mac files) each end a line.
TEST(Script, EveryKindOfLineEndEndsALine) {
    const std::string want = "Score=0\nLevel=1\n";
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        EXPECT_EQ(RunScript("# a comment" + e + "click mnuNew" + e + "print Score" + e + e +
                            "print Level" + e),
                  want);
        // The line numbers of messages count the same lines.
        EXPECT_EQ(RunScript("print Score" + e + "jump" + e), "Score=0\ntarvolin-sim: line 2: "
                                                             "unknown command 'jump'\n");
    }
    EXPECT_EQ(RunScript("print Score\r\rprint Level"),
              "Score=0\nLevel=0\n"); // an empty line between, and a last line without an end
}

// A line may be long (a recording's final model is one line), but not endless: past the cap the
// script stops there as at any line that cannot run, with nothing of it kept.
TEST(Script, ALineLongerThanTheCapStopsTheScript) {
    const std::string longest = "#" + std::string(script::kMaxLineBytes - 1, 'x');
    int status = -1;
    EXPECT_EQ(RunScript(longest + "\nprint Score\n", &status), "Score=0\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunScript("print Score\n" + longest + "x\nprint Level\n", &status),
              "Score=0\ntarvolin-sim: line 2: longer than " +
                  std::to_string(script::kMaxLineBytes) + " bytes\n");
    EXPECT_EQ(status, 2);
}

// A stream buffer that serves its text, then fails as a read error or a lack of memory does.
class FailingInput : public std::streambuf {
  public:
    FailingInput(std::string text, bool outOfMemory) : text_(std::move(text)), oom_(outOfMemory) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override {
        if (oom_) throw std::bad_alloc();
        throw std::system_error(EIO, std::generic_category(), "cannot read the script");
    }

  private:
    std::string text_;
    bool oom_;
};

// An output that takes nothing.
class FullOutput : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// A run that fails is not a script at fault: status 1, after the lines that ran, with the reason.
TEST(Script, ARunThatFailsEndsWithStatusOneAndItsReason) {
    for (bool oom : {false, true}) {
        FailingInput buffer("print Score\nprint Le", oom);
        std::istream in(&buffer);
        int status = 0;
        EXPECT_EQ(RunScript(in, &status),
                  std::string("Score=0\ntarvolin-sim: line 2: ") +
                      (oom ? "out of memory\n" : "cannot read the script: Input/output error\n"));
        EXPECT_EQ(status, 1);
    }
    FullOutput full;
    std::ostream out(&full);
    std::istringstream in("print Score\nprint Level\n");
    int status = 0;
    const std::string err = RunScript(in, &status, &out);
    EXPECT_EQ(err.rfind("tarvolin-sim: line 1: cannot write the output", 0), 0u) << err;
    EXPECT_EQ(status, 1);
}

// The 32-bit counters wrap round at their limit, as defined arithmetic does, and the game goes on.
TEST(Script, CountersSetToTheirLimitWrapRound) {
    // New Game's first tick runs one step, the next two; the ball served at Medium first meets
    // the paddle in the third step.
    EXPECT_EQ(RunScript("click mnuNew\nset StepCount 2147483647\nset PaddleHits 2147483647\n"
                        "tick 1\nprint StepCount PaddleHits\ntick 1\nprint StepCount PaddleHits\n"),
              "StepCount=-2147483648\nPaddleHits=2147483647\n"
              "StepCount=-2147483646\nPaddleHits=-2147483648\n");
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
        EXPECT_EQ(testing::FirstDifference(a, b).value_or(""), c.want);
    }
}

TEST(Script, ADisabledMenuItemDoesNothing) {
    const std::string out = RunScript("click mnuEnd\nclick mnuPause\nprint mnuPause.Checked\n");
    EXPECT_EQ(out, "mnuPause.Checked=false\n");
}

} // namespace
} // namespace tarvolin
