// The menu table: every item found by its name, a wrong name caught, the tree well formed.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "flow/menu.h"
#include "model/speeds.h"

namespace tarvolin {
namespace {

// FindMenuCommand gives nullptr for an unknown or empty name. MenuCommandNamed throws
// invalid_argument instead, and its message contains the name.
TEST(MenuTable, AnUnknownNameIsCaughtNotReadPastTheEnd) {
    EXPECT_EQ(FindMenuCommand("mnuNope"), nullptr);
    EXPECT_EQ(FindMenuCommand(""), nullptr);
    try {
        MenuCommandNamed("mnuNope");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("mnuNope"), std::string::npos);
    }
    // mnuAbout is the last entry, so a lookup that scans to the end of the table still finds it.
    EXPECT_EQ(&MenuCommandNamed("mnuAbout"), &kMenuCommands.back());
}

// Menus, commands and separators share one name set, so any duplicate across the three kinds
// fails. A parent is checked only against names inserted so far, so it must come earlier in
// kMenus.
TEST(MenuTable, NamesAreUniqueAndEveryItemHangsFromAMenuOfTheTree) {
    std::set<std::string_view> names;
    for (const Menu& menu : kMenus) {
        EXPECT_TRUE(names.insert(menu.name).second) << menu.name;
        if (!menu.parent.empty()) {
            EXPECT_TRUE(names.count(menu.parent)) << menu.name;
        }
    }
    for (const MenuCommand& cmd : kMenuCommands) {
        SCOPED_TRACE(std::string(cmd.name));
        EXPECT_TRUE(names.insert(cmd.name).second);
        if (!cmd.menu.empty()) {
            EXPECT_TRUE(names.count(cmd.menu));
        }
        if (!cmd.separatorBefore.empty()) {
            EXPECT_TRUE(names.insert(cmd.separatorBefore).second);
        }
        // An item is checkable exactly when it belongs to an exclusive group or is mnuPause.
        EXPECT_EQ(cmd.checkable, cmd.group != MenuGroup::None || cmd.name == "mnuPause");
    }
}

// The exclusive groups hold exactly the speed items, in the order of the speed tables.
TEST(MenuTable, TheSpeedGroupsAreTheSpeedItems) {
    // The lists hold member pointers, so both which items are compared and their order must match
    // the speed tables.
    std::vector<MenuItem Model::*> ball, paddle, wantBall, wantPaddle;
    for (const MenuCommand& cmd : kMenuCommands) {
        if (cmd.group == MenuGroup::BallSpeed) ball.push_back(cmd.item);
        if (cmd.group == MenuGroup::PaddleSpeed) paddle.push_back(cmd.item);
    }
    for (const BallSpeed& s : kBallSpeeds) wantBall.push_back(s.item);
    for (const PaddleSpeed& s : kPaddleSpeeds) wantPaddle.push_back(s.item);
    EXPECT_EQ(ball, wantBall);
    EXPECT_EQ(paddle, wantPaddle);
}

} // namespace
} // namespace tarvolin
