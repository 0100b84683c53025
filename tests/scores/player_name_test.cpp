// The player's name: which variable of the environment gives it, and how it is cleaned, upper-cased
// and cut, whatever the process's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "scores/player_name.h"
#include "testkit/logging_host.h"

namespace tarvolin {
namespace {

using testing::LoggingHost;

TEST(PlayerName, FirstVariableThatYieldsANameCleanedAndUpperCased) {
    struct Case {
        std::string nw, login, username, logname, user, name;
    };
    const std::vector<Case> cases = {
        {"anna", "bob", "carl", "", "", "ANNA"},
        {"", "bob", "carl", "", "", "BOB"},
        {"", "", "carl", "", "", "CARL"},
        {"", "", "", "", "", ""},
        {"   ", "bob", "", "", "", "BOB"},            // blanks alone yield no name
        {"  Anna Lee  ", "", "", "", "", "ANNA LEE"}, // trimmed at both ends, inner blank kept
        {"o\"neil", "", "", "", "", "O'NEIL"},        // a quotation mark would end the field early
        {"ann\r\na", "", "", "", "", "ANN  A"},       // a line break would shift every later slot
        {"\tanna\n", "", "", "", "", "ANNA"}, // control characters become blanks, then trimmed
        {"\x01\x1f\x7f", "bob", "", "", "", "BOB"}, // nothing but control characters: no name
        // Every letter is upper-cased, not only ASCII ones.
        {"Zo\xc3\xab \xc3\x98ster", "", "", "", "", "ZO\xc3\x8b \xc3\x98STER"},
        {"\xc3\xa9mile", "", "", "", "", "\xc3\x89MILE"},
        {"\xcf\x83\xce\xbf\xcf\x86\xce\xaf\xce\xb1", "", "", "", "", // Greek
         "\xce\xa3\xce\x9f\xce\xa6\xce\x8a\xce\x91"},
        {"\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd", "", "", "", "", "\xd0\x98\xd0\x92\xd0\x90\xd0\x9d"},
        {"\xf0\x90\x90\xa8x", "", "", "", "", "\xf0\x90\x90\x80X"}, // four bytes: U+10428
        {"\xe6\x9d\x8e", "", "", "", "", "\xe6\x9d\x8e"},           // no case: kept
        // Bytes that are not UTF-8 are kept as they are, and the letters around them upper-cased.
        {"a\xff\xfe"
         "b",
         "", "", "", "",
         "A\xff\xfe"
         "B"},
        {"a\xc3", "", "", "", "", "A\xc3"},                 // cut short
        {"\xc0\xafz", "", "", "", "", "\xc0\xafZ"},         // overlong
        {"\xed\xa0\x80y", "", "", "", "", "\xed\xa0\x80Y"}, // a surrogate
        {"a,b", "", "", "", "", "A,B"}, // a comma is safe between quotation marks
        // A Linux session sets only LOGNAME and USER.
        {"", "", "", "", "alice", "ALICE"},
        {"", "", "", "alice", "bob", "ALICE"},
        {"", "", "", " \t ", " o\"bo ", "O'BO"},    // cleaned the same way; blanks fall through
        {"", "", "carl", "alice", "alice", "CARL"}, // the first three still win when set
        {"anna", "", "", "alice", "alice", "ANNA"},
    };
    // The window sets the locale from the desktop's, the runner does not: the names are the same.
    for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(std::setlocale(LC_ALL, locale));
        for (const auto& c : cases) {
            LoggingHost host;
            host.env = {{"NWUSERNAME", c.nw},
                        {"LOGIN", c.login},
                        {"USERNAME", c.username},
                        {"LOGNAME", c.logname},
                        {"USER", c.user}};
            EXPECT_EQ(ReadPlayerName(host), c.name)
                << "NWUSERNAME=" << c.nw << " LOGIN=" << c.login << " USERNAME=" << c.username
                << " LOGNAME=" << c.logname << " USER=" << c.user;
        }
    }
    std::setlocale(LC_ALL, "C");
}

// A name no player has, 128 KiB long, is cut to 255 characters, between two characters.
TEST(PlayerName, CutTo255Characters) {
    struct Case {
        std::string raw, name;
    };
    auto times = [](const std::string& c, std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += c;
        return s;
    };
    const std::vector<Case> cases = {
        {times("w", 128 << 10), times("W", 255)},
        {times("\xc3\xab", 300), times("\xc3\x8b", 255)},
        {"  " + times("a", 255) + "bc", times("A", 255)}, // blanks at the ends do not count
        {times("a", 254) + "      b", times("A", 254)},   // the cut leaves no blank at the end
    };
    for (const auto& c : cases) {
        LoggingHost host;
        host.env = {{"NWUSERNAME", c.raw}};
        EXPECT_EQ(ReadPlayerName(host), c.name) << c.raw.size() << " bytes";
    }
}

} // namespace
} // namespace tarvolin
