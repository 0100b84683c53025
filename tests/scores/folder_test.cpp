// Where the high-score files live, and the making of the data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "scores/folder.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

TEST(ScoresFolder, BesideTheProgramOrInThePlayersDataFolder) {
    struct Case {
        const char* what;
        ScoresPlace place;
        std::string xdgDataHome, home, want;
    };
    const Case cases[] = {
        {"not installed: the program's folder", ScoresPlace::ProgramFolder, "/data", "/home/ann",
         "/opt/game"},
        {"installed, XDG_DATA_HOME set", ScoresPlace::DataFolder, "/data", "/home/ann",
         "/data/tarvolin"},
        {"installed, XDG_DATA_HOME with a trailing slash", ScoresPlace::DataFolder, "/data/",
         "/home/ann", "/data/tarvolin"},
        {"installed, XDG_DATA_HOME unset or empty", ScoresPlace::DataFolder, "", "/home/ann",
         "/home/ann/.local/share/tarvolin"},
        {"installed, XDG_DATA_HOME relative: passed over", ScoresPlace::DataFolder, "data",
         "/home/ann/", "/home/ann/.local/share/tarvolin"},
        {"installed, home at the root", ScoresPlace::DataFolder, "", "/", "/.local/share/tarvolin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScoresFolderFor(c.place, "/opt/game", c.xdgDataHome, c.home), c.want);
    }
    // No HOME either: the home folder from the password database. A relative HOME would put the
    // scores under the folder the game was started from: it counts as none, as does a relative
    // XDG_DATA_HOME beside it.
    const std::string fallback = ScoresFolderFor(ScoresPlace::DataFolder, "/opt/game", "", "");
    EXPECT_EQ(fallback.front(), '/');
    EXPECT_EQ(fallback.substr(fallback.size() - 22), "/.local/share/tarvolin");
    for (const char* home : {"home/ann", ".", "~"})
        EXPECT_EQ(ScoresFolderFor(ScoresPlace::DataFolder, "/opt/game", "data", home), fallback)
            << home;
}

mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(MakeFolders, MakesTheMissingFoldersPrivateAndLeavesTheRest) {
    testing::TempFolder dir;
    std::filesystem::create_directory(dir.path() / "data");
    std::filesystem::permissions(dir.path() / "data", std::filesystem::perms(0755));
    const auto target = dir.path() / "data" / "deep" / "tarvolin";
    std::error_code error;
    ASSERT_TRUE(MakeFolders(target.string(), error)) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(ModeOf(target), 0700u);
    EXPECT_EQ(ModeOf(dir.path() / "data" / "deep"), 0700u);
    EXPECT_EQ(ModeOf(dir.path() / "data"), 0755u);    // an existing folder keeps its mode
    EXPECT_TRUE(MakeFolders(target.string(), error)); // there already: fine
}

TEST(MakeFolders, AFileInTheWayIsAFailureWithItsReason) {
    testing::TempFolder dir;
    dir.Write("file", "x");
    std::error_code error;
    EXPECT_FALSE(MakeFolders((dir.path() / "file" / "tarvolin").string(), error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_FALSE(MakeFolders((dir.path() / "file").string(), error));
    EXPECT_EQ(error, std::errc::not_a_directory);
}

} // namespace
} // namespace tarvolin
