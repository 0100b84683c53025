// Whole games played by the bot through the real handlers, with every step checked against the
// game's invariants. At Slow ball speed it must win all 45 levels; at the faster speeds it
// reports how far it gets.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

#include "proof/bot.h"

namespace tarvolin::proof {
namespace {

constexpr std::uint32_t kSeed = 20240611;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

void Report(const BotResult& r) {
    std::cout << "bot: " << r.Line() << std::endl;
    ::testing::Test::RecordProperty("level", r.level);
    ::testing::Test::RecordProperty("levels_cleared", r.levelsCleared);
    ::testing::Test::RecordProperty("score", r.score);
    ::testing::Test::RecordProperty("balls_lost", r.ballsLost);
    ::testing::Test::RecordProperty("steps", std::to_string(r.steps));
    ::testing::Test::RecordProperty("seconds", std::to_string(r.seconds));
}

TEST(Bot, WinsAllLevelsAtSlowBallSpeed) {
    const BotResult r = PlayGame("mnuSlow", "mnuSlowPaddle", kSeed);
    Report(r);
    EXPECT_TRUE(r.failures.empty()) << Joined(r.failures);
    EXPECT_TRUE(r.victoryBox) << r.Line();
    EXPECT_EQ(r.levelsCleared, 45) << r.Line();
    EXPECT_EQ(r.level, 45);
    EXPECT_FALSE(r.gameOver);
}

struct Speeds {
    const char* ball;
    const char* paddle;
    friend void PrintTo(const Speeds& s, std::ostream* os) { *os << s.ball << " " << s.paddle; }
};

class BotAtSpeed : public ::testing::TestWithParam<Speeds> {};

// Faster balls may beat the bot: how far it got is reported, not judged. Every step must still
// keep the invariants.
TEST_P(BotAtSpeed, KeepsTheInvariantsAndReportsHowFarItGets) {
    const BotResult r = PlayGame(GetParam().ball, GetParam().paddle, kSeed);
    Report(r);
    EXPECT_TRUE(r.failures.empty()) << Joined(r.failures);
    EXPECT_GE(r.level, 1) << r.Line();
}

INSTANTIATE_TEST_SUITE_P(Faster, BotAtSpeed,
                         ::testing::Values(Speeds{"mnuMedium", "mnuMedPaddle"},
                                           Speeds{"mnuFast", "mnuMedPaddle"},
                                           Speeds{"mnuVfast", "mnuFastPaddle"}),
                         [](const auto& info) { return std::string(info.param.ball + 3); });

} // namespace
} // namespace tarvolin::proof
