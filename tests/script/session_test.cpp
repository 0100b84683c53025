// The one way in for every front end: each event is recorded, then handled, so a recording's
// checkpoints see the model its replay will see at the same line.
#include "script/session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/handlers.h"
#include "flow/menu.h"
#include "script/fields.h"
#include "testkit/recorded_game.h"

namespace tarvolin {
namespace {

using testing::RecordedGame;

// A twin game takes the same events straight to the handlers. Whenever the session records an
// event, its game must stand where the twin stands before that event's handler: the event is
// recorded first.
TEST(Session, RecordsEachEventBeforeItsHandlerRuns) {
    RecordedGame game;
    testing::LoggingHost twinHost;
    twinHost.env = game.host.env;
    Game twin(twinHost);
    Form_Load(twin);

    std::vector<std::string> seen;
    game.session.Record(game.rec, [&] { seen.push_back(script::Dump(game.g)); });
    const std::vector<std::function<void()>> twinEvents = {
        [&] { Choose(twin, MenuCommandNamed("mnuNew")); },
        [&] { tmrAll_Timer(twin); },
        [&] { tmrAll_Timer(twin); },
        [&] { Form_KeyDown(twin, key::Left, 0); },
        [&] { tmrAll_Timer(twin); },
        [&] { Form_KeyUp(twin, key::Left, 0); },
        [&] { Form_KeyDown(twin, key::Escape, 0); },
        [&] { Form_Unload(twin); },
    };
    std::vector<std::string> expected;
    for (const auto& event : twinEvents) {
        expected.push_back(script::Dump(twin));
        event();
    }

    game.Click("mnuNew");
    game.Ticks(2);
    game.KeyDown(key::Left);
    game.Ticks(1);
    game.KeyUp(key::Left);
    game.KeyDown(key::Escape);
    game.session.Unload();
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(script::Dump(game.g), script::Dump(twin));
    EXPECT_TRUE(game.g.Ended);
}

} // namespace
} // namespace tarvolin
