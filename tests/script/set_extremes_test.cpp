// Whatever `set` gives a value of the model, the game plays on from it with defined behaviour: no
// signed overflow, no conversion out of range, no index outside its array. Every name `dump`
// lists is set to the extremes of its kind, at three moments of a game, and played through the
// paths that read it: steering, serving, flight, bounces, bricks, a cleared level, speed changes,
// a pause, the board and the save. The sanitizer build runs this with UndefinedBehaviorSanitizer,
// which stops at the first undefined operation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flow/handlers.h"
#include "script/fields.h"
#include "script/script.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

// The names `dump` lists, each with its value as `dump` writes it.
std::vector<std::pair<std::string, std::string>> DumpedFields() {
    const std::string dump = script::Dump(Model());
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t i = 1; // after "{"
    while (i < dump.size() && dump[i] == '"') {
        const std::size_t nameEnd = dump.find('"', i + 1); // names hold no quotes
        std::string name = dump.substr(i + 1, nameEnd - i - 1);
        std::size_t end = nameEnd + 2; // after ":"
        if (dump[end] == '"') {
            for (++end; dump[end] != '"'; ++end)
                if (dump[end] == '\\') ++end;
            ++end;
        } else {
            end = dump.find_first_of(",}", end);
        }
        fields.emplace_back(std::move(name), dump.substr(nameEnd + 2, end - nameEnd - 2));
        i = end + 1;
    }
    return fields;
}

bool Accepts(std::string_view name, std::string_view value) {
    Model m;
    return script::SetField(m, name, value) == script::SetResult::Done;
}

// The extremes of a field's kind, told from how it prints and what `set` takes.
std::vector<std::string> Extremes(const std::string& name, const std::string& dumped) {
    if (dumped == "true" || dumped == "false") return {"true", "false"};
    if (dumped.front() == '"') {
        return {R"("")", '"' + std::string(1000, 'W') + '"', R"("99999999999999999999999999")",
                R"("-32769")", R"("1e999")"};
    }
    if (Accepts(name, "0.5")) return {"-3.4028235e38", "3.4028235e38", "1e-45", "-1e-45"};
    if (Accepts(name, "2147483647")) return {"-2147483648", "2147483647", "-1"};
    return {"-32768", "32767", "-1"};
}

std::string HideAllBricks() {
    std::string lines;
    for (int row = 1; row <= 6; ++row)
        for (int c = 0; c < kBricksPerRow; ++c)
            lines +=
                "set Image" + std::to_string(row) + "(" + std::to_string(c) + ").Visible false\n";
    return lines;
}

// Play after the value is set: the paddle both ways, a serve, flight and bounces, the speeds
// changed in flight, a pause and its end, the board, and the end of the game with its save.
constexpr const char* kPlay = "keydown 39\ntick 40\nkeyup 39\nkeydown 37\ntick 40\nkeyup 37\n"
                              "keydown 32\ntick 3\nkeyup 32\ntick 150\nclick mnuSlow\ntick 20\n"
                              "click mnuVfast\ntick 20\nclick mnuSlowPaddle\nkeydown 39\ntick 20\n"
                              "keyup 39\nclick mnuPause\ntick 2\nclick mnuPause\ntick 20\n"
                              "click mnuHigh\nclick mnuEnd\ndump\n";

TEST(SetExtremes, EveryValueAtItsExtremesPlaysOn) {
    const std::string hidden = HideAllBricks();
    std::vector<std::string> untried;
    for (const auto& [name, dumped] : DumpedFields()) {
        bool tried = false;
        for (const std::string& value : Extremes(name, dumped)) {
            if (!Accepts(name, value)) continue;
            tried = true;
            const std::string set = "set " + name + " " + value + "\n";
            // Before New Game (what it does not reset), in play, and as the level is cleared.
            for (const std::string& before : {set + "click mnuNew\n", "click mnuNew\n" + set,
                                              "click mnuNew\n" + hidden + set}) {
                testing::LoggingHost host;
                host.env["NWUSERNAME"] = "extreme";
                Game g(host);
                Form_Load(g);
                std::istringstream in(before + kPlay);
                std::ostringstream out, err;
                ASSERT_EQ(script::Script(g, out).Run(in, err), 0) << set << err.str();
                ASSERT_NE(out.str().find("{\"BallDX\":"), std::string::npos) << set;
            }
        }
        if (!tried) untried.push_back(name);
    }
    // Every name was tried but the two that take names only, which have no extremes.
    EXPECT_EQ(untried, (std::vector<std::string>{"Picture", "MousePointer"}));
}

} // namespace
} // namespace tarvolin
