// The high-score table: the merge of a score into its block, and a save that reads and rewrites
// the two files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "scores/pending.h"
#include "scores/save.h"
#include "scores/store.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

using testing::kNamesFile;
using testing::kScoresFile;
using testing::Lines;
using testing::TempFolder;
using testing::TwentyLines;

// ---- Fixtures ---------------------------------------------------------------------------------

struct Entry {
    std::int16_t score;
    std::string name;
    bool operator==(const Entry&) const = default;
};
using Block = std::vector<Entry>;

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << e.score << " \"" << e.name << '"';
}

// A table in memory that saves into a fresh folder.
struct Saving {
    TempFolder dir;
    std::string folder = dir.str();
    Model m;
    ScoreSave Save() { return MergeHighScore(m, folder); }
};

// ---- The merge --------------------------------------------------------------------------------

struct MergeCase {
    const char* what;
    Block before;
    std::string player;
    std::int16_t score;
    Block after; // empty: the block is unchanged and ScoresChanged stays clear
};

TEST(CalculateHighScores, MergesIntoTheMediumBlock) {
    const Block withAnna = {
        {900, "CARL"}, {700, "DORA"}, {500, "ANNA"}, {300, "EVA"}, {100, "FRED"}};
    const Block withoutAnna = {
        {900, "CARL"}, {700, "DORA"}, {500, "GUS"}, {300, "EVA"}, {100, "FRED"}};
    const Block empty(5, Entry{0, ""});
    const std::vector<MergeCase> cases = {
        {"beats own entry",
         withAnna,
         "ANNA",
         800,
         {{900, "CARL"}, {800, "ANNA"}, {700, "DORA"}, {300, "EVA"}, {100, "FRED"}}},
        {"below own entry", withAnna, "ANNA", 450, {}},
        {"equals own entry", withAnna, "ANNA", 500, {}},
        {"own entry improves in place",
         withAnna,
         "ANNA",
         600,
         {{900, "CARL"}, {700, "DORA"}, {600, "ANNA"}, {300, "EVA"}, {100, "FRED"}}},
        {"own entry to the top",
         withAnna,
         "ANNA",
         1000,
         {{1000, "ANNA"}, {900, "CARL"}, {700, "DORA"}, {300, "EVA"}, {100, "FRED"}}},
        {"new player equal to the fifth", withoutAnna, "ANNA", 100, {}},
        {"new player above the fifth",
         withoutAnna,
         "ANNA",
         101,
         {{900, "CARL"}, {700, "DORA"}, {500, "GUS"}, {300, "EVA"}, {101, "ANNA"}}},
        {"tie goes below the older entry",
         withoutAnna,
         "ANNA",
         700,
         {{900, "CARL"}, {700, "DORA"}, {700, "ANNA"}, {500, "GUS"}, {300, "EVA"}}},
        {"names differ in case: another player",
         {{900, "CARL"}, {700, "DORA"}, {500, "anna"}, {300, "EVA"}, {100, "FRED"}},
         "ANNA",
         450,
         {{900, "CARL"}, {700, "DORA"}, {500, "anna"}, {450, "ANNA"}, {300, "EVA"}}},
        {"first game into an empty block",
         empty,
         "ANNA",
         120,
         {{120, "ANNA"}, {0, ""}, {0, ""}, {0, ""}, {0, ""}}},
        {"0 points change nothing", empty, "ANNA", 0, {}},
        {"empty name takes the first empty slot",
         {{900, "CARL"}, {0, ""}, {0, ""}, {0, ""}, {0, ""}},
         "",
         50,
         {{900, "CARL"}, {50, ""}, {0, ""}, {0, ""}, {0, ""}}},
        {"empty name holds one entry: lower score ignored",
         {{900, "CARL"}, {50, ""}, {0, ""}, {0, ""}, {0, ""}},
         "",
         30,
         {}},
        {"empty name holds one entry: higher score replaces it",
         {{900, "CARL"}, {50, ""}, {0, ""}, {0, ""}, {0, ""}},
         "",
         60,
         {{900, "CARL"}, {60, ""}, {0, ""}, {0, ""}, {0, ""}}},
    };
    for (const auto& c : cases) {
        Model m;
        for (int k = 1; k <= 20; ++k) {
            m.HighScores[k] = static_cast<std::int16_t>(5000 + k);
            m.HighScoreNames[k] = "OTHER" + std::to_string(k);
        }
        for (int k = 0; k < 5; ++k) {
            m.HighScores[6 + k] = c.before[k].score;
            m.HighScoreNames[6 + k] = c.before[k].name;
        }
        const Model before = m;
        m.PlayerName = c.player;
        m.Score = c.score;
        CalculateHighScores(m, 6, 10);

        const Block& want = c.after.empty() ? c.before : c.after;
        Block got;
        for (int k = 6; k <= 10; ++k) got.push_back({m.HighScores[k], m.HighScoreNames[k]});
        EXPECT_EQ(got, want) << c.what;
        EXPECT_EQ(m.ScoresChanged, !c.after.empty()) << c.what;
        for (int k : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
            EXPECT_EQ(m.HighScores[k], before.HighScores[k]) << c.what << " slot " << k;
            EXPECT_EQ(m.HighScoreNames[k], before.HighScoreNames[k]) << c.what << " slot " << k;
        }
    }
}

// ---- The files --------------------------------------------------------------------------------

TEST(MergeHighScore, NothingEnteredWritesNothing) {
    Saving t;
    // Not as the store would write them: any rewrite would show.
    const std::string scores = "900\n700\n", names = "CARL\n\"DORA\"  \n";
    t.dir.Write(kScoresFile, scores);
    t.dir.Write(kNamesFile, names);
    t.m.PlayerName = "ANNA";
    t.m.LowestSpeed = 1;
    for (std::int16_t score : {0, -10}) {
        SCOPED_TRACE(::testing::Message() << "score " << score);
        t.m.Score = score;
        const ScoreSave saved = t.Save();
        EXPECT_FALSE(saved.entered);
        EXPECT_FALSE(saved.error);
        EXPECT_FALSE(t.m.ScoresChanged);
        EXPECT_EQ(t.dir.Read(kScoresFile), scores);
        EXPECT_EQ(t.dir.Read(kNamesFile), names);
    }
    // A speed code outside 1..4 merges nothing either.
    t.m.Score = 500;
    t.m.LowestSpeed = 0;
    EXPECT_FALSE(t.Save().entered);
    EXPECT_EQ(t.dir.Read(kScoresFile), scores);
}

TEST(MergeHighScore, FastChangesOnlyItsOwnBlock) {
    Saving t;
    std::vector<std::string> scores, names;
    for (int k = 1; k <= 20; ++k) {
        scores.push_back(std::to_string(1000 - 10 * k));
        names.push_back("\"P" + std::to_string(k) + "\"");
    }
    t.dir.Write(kScoresFile, Lines(scores));
    t.dir.Write(kNamesFile, Lines(names));
    t.m.PlayerName = "ZED";
    t.m.LowestSpeed = 3;
    t.m.Score = 865; // between slot 13 (870) and slot 14 (860)
    const ScoreSave saved = t.Save();
    EXPECT_TRUE(saved.entered);
    EXPECT_FALSE(saved.error) << saved.error.message();

    auto wantScores = scores, wantNames = names;
    wantScores.erase(wantScores.begin() + 14); // slot 15 drops out
    wantNames.erase(wantNames.begin() + 14);
    wantScores.insert(wantScores.begin() + 13, "865");
    wantNames.insert(wantNames.begin() + 13, "\"ZED\"");
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(wantScores));
    EXPECT_EQ(t.dir.Read(kNamesFile), Lines(wantNames));
}

TEST(MergeHighScore, ShortAndMissingFilesKeepThePreviousValues) {
    Saving t;
    // What an earlier read of this run left in the table.
    for (int k = 1; k <= 20; ++k) {
        t.m.HighScores[k] = static_cast<std::int16_t>(1000 - 10 * k);
        t.m.HighScoreNames[k] = "OLD" + std::to_string(k);
    }
    t.dir.Write(kScoresFile, "900\r\n800\r\n");
    t.dir.Write(kNamesFile, "\"A\"\r\n");
    t.m.LowestSpeed = 0; // read only
    t.Save();
    EXPECT_EQ(t.m.HighScores[1], 900);
    EXPECT_EQ(t.m.HighScores[2], 800);
    EXPECT_EQ(t.m.HighScores[3], 970);
    EXPECT_EQ(t.m.HighScoreNames[1], "A");
    EXPECT_EQ(t.m.HighScoreNames[2], "OLD2");

    // Both files gone: they come back empty and every slot keeps what the last read left.
    std::filesystem::remove(t.dir.path() / kScoresFile);
    std::filesystem::remove(t.dir.path() / kNamesFile);
    const Model before = t.m;
    t.Save();
    EXPECT_EQ(t.dir.Read(kScoresFile), "");
    EXPECT_EQ(t.dir.Read(kNamesFile), "");
    EXPECT_EQ(t.m.HighScores, before.HighScores);
    EXPECT_EQ(t.m.HighScoreNames, before.HighScoreNames);

    // A merge then writes all twenty slots, the remembered ones included. Medium holds 940, 930,
    // 920, 910, 900: 925 goes third and 900 drops out.
    t.m.LowestSpeed = 2;
    t.m.PlayerName = "NEW";
    t.m.Score = 925;
    t.Save();
    std::vector<std::string> scores, names;
    for (int k = 1; k <= 20; ++k) {
        scores.push_back(std::to_string(1000 - 10 * k));
        names.push_back("\"OLD" + std::to_string(k) + "\"");
    }
    scores[0] = "900", scores[1] = "800", names[0] = "\"A\"";
    scores.erase(scores.begin() + 9), names.erase(names.begin() + 9);
    scores.insert(scores.begin() + 7, "925"), names.insert(names.begin() + 7, "\"NEW\"");
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(scores));
    EXPECT_EQ(t.dir.Read(kNamesFile), Lines(names));
}

// A folder the game may not write: the merge still happens in memory and nothing is lost there;
// the files stay as they were, and the save reports why. Root ignores permission bits, so there
// the folder is a path under a regular file, where nothing can be created, read or written.
TEST(MergeHighScore, AnUnwritableFolderLosesNothingInMemory) {
    Saving t;
    const std::string scores = Lines(TwentyLines("0", {{6, "700"}}));
    const std::string names = Lines(TwentyLines("\"\"", {{6, "\"CARL\""}}));
    t.dir.Write(kScoresFile, scores);
    t.dir.Write(kNamesFile, names);
    const bool root = ::geteuid() == 0;
    if (root) {
        t.dir.Write("plain-file", "x");
        t.folder = (t.dir.path() / "plain-file").string();
        t.m.HighScores[6] = 700; // as an earlier read of this run left them
        t.m.HighScoreNames[6] = "CARL";
    } else {
        ::chmod(t.dir.str().c_str(), 0555);
    }
    t.m.PlayerName = "ANNA";
    t.m.LowestSpeed = 2;
    t.m.Score = 300;
    const ScoreSave saved = t.Save();
    EXPECT_TRUE(saved.entered);
    EXPECT_EQ(saved.error, root ? std::errc::not_a_directory : std::errc::permission_denied);
    EXPECT_TRUE(t.m.ScoresChanged);
    EXPECT_EQ(t.m.HighScores[6], 700);
    EXPECT_EQ(t.m.HighScoreNames[6], "CARL");
    EXPECT_EQ(t.m.HighScores[7], 300);
    EXPECT_EQ(t.m.HighScoreNames[7], "ANNA");
    ::chmod(t.dir.str().c_str(), 0755);
    EXPECT_EQ(t.dir.Read(kScoresFile), scores);
    EXPECT_EQ(t.dir.Read(kNamesFile), names);
    EXPECT_EQ(t.dir.EntryCount(), root ? 3u : 2u);
}

// Damaged files: garbage, binary bytes, a very long line, a missing quotation mark and more than
// twenty lines. The good entries survive the merge in place (the long name cut to 255
// characters), and the rewrite has twenty lines.
TEST(MergeHighScore, DamagedFilesKeepTheirGoodEntries) {
    Saving t;
    const std::string longText(1 << 20, 'z');
    const std::string binary("\x00\x01\xfe\xff", 4);
    std::vector<std::string> scores = {"1500", "garbage!", longText, binary, "   700  ",
                                       "2210", "1730",     "640",    "20",   "10"};
    std::vector<std::string> names = {"\"ANNA\"", "\"BROKEN", longText,   binary,  "\"EVA\"",
                                      "\"CARL\"", "\"ANNA\"", "\"DORA\"", "\"X\"", "\"Y\""};
    for (int k = 11; k <= 25; ++k) {
        scores.push_back(std::to_string(k));
        names.push_back("\"N" + std::to_string(k) + "\"");
    }
    t.dir.Write(kScoresFile, Lines(scores));
    t.dir.Write(kNamesFile, Lines(names));
    t.m.PlayerName = "DORA";
    t.m.LowestSpeed = 2;
    t.m.Score = 3000;
    t.Save();

    std::vector<std::string> wantScores = {"1500", "0",    "0",    "0",  "700",
                                           "3000", "2210", "1730", "20", "10"};
    std::vector<std::string> wantNames = {
        "\"ANNA\"",       "\"BROKEN\"", '"' + longText.substr(0, 255) + '"',
        "\"  \xfe\xff\"", "\"EVA\"",    "\"DORA\"",
        "\"CARL\"",       "\"ANNA\"",   "\"X\"",
        "\"Y\""};
    for (int k = 11; k <= 20; ++k) {
        wantScores.push_back(std::to_string(k));
        wantNames.push_back("\"N" + std::to_string(k) + "\"");
    }
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(wantScores));
    EXPECT_EQ(t.dir.Read(kNamesFile), Lines(wantNames));
}

// The rewrite replaces the file whole, keeps its permissions, writes through a symbolic link,
// and leaves no temporary file.
TEST(MergeHighScore, RewriteKeepsPermissionsAndLinks) {
    Saving t;
    t.dir.Write(kScoresFile, "");
    ::chmod((t.dir.path() / kScoresFile).c_str(), 0640);
    t.dir.Write("real-names.txt", "");
    std::filesystem::create_symlink(t.dir.path() / "real-names.txt", t.dir.path() / kNamesFile);
    t.m.PlayerName = "ANNA";
    t.m.LowestSpeed = 4;
    t.m.Score = 60;
    t.Save();

    struct stat st;
    ASSERT_EQ(::stat((t.dir.path() / kScoresFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{16, "60"}})));
    EXPECT_TRUE(std::filesystem::is_symlink(t.dir.path() / kNamesFile));
    EXPECT_EQ(t.dir.Read("real-names.txt"), Lines(TwentyLines("\"\"", {{16, "\"ANNA\""}})));
    EXPECT_EQ(t.dir.EntryCount(), 3u);
}

// A byte-order mark that an editor put at the start of either file is no part of the first
// record: the first score stays 900 and the first name ANNA, and the rewrite has no mark.
TEST(MergeHighScore, AByteOrderMarkIsPassedOver) {
    Saving t;
    const std::string bom = "\xef\xbb\xbf";
    t.dir.Write(kScoresFile, bom + Lines(TwentyLines("0", {{1, "900"}})));
    t.dir.Write(kNamesFile, bom + Lines(TwentyLines("\"\"", {{1, "\"ANNA\""}})));
    t.m.PlayerName = "BORIS";
    t.m.LowestSpeed = 1;
    t.m.Score = 300;
    EXPECT_TRUE(t.Save().entered);
    EXPECT_EQ(t.m.HighScores[1], 900);
    EXPECT_EQ(t.m.HighScoreNames[1], "ANNA");
    EXPECT_EQ(t.dir.Read(kScoresFile), Lines(TwentyLines("0", {{1, "900"}, {2, "300"}})));
    EXPECT_EQ(t.dir.Read(kNamesFile),
              Lines(TwentyLines("\"\"", {{1, "\"ANNA\""}, {2, "\"BORIS\""}})));
}

// Entries that waited for the lock and this save's own go into the table in the order their
// games ended, which decides among equal scores (the older entry stays above). An entry already
// in the table, merged again after a crash before its file was removed, changes nothing.
TEST(MergeHighScore, WaitingEntriesGoInInTheOrderTheGamesEnded) {
    Saving t;
    t.dir.Write(kScoresFile, Lines(TwentyLines("0", {{6, "700"}, {7, "500"}})));
    t.dir.Write(kNamesFile, Lines(TwentyLines("\"\"", {{6, "\"DORA\""}, {7, "\"ANNA\""}})));
    const std::string earlier = "00000000000000000001-0000000001-000000";
    const std::string later = "99999999999999999999-0000000001-000000";
    for (const PendingEntry& e :
         {PendingEntry{later, 2, 500, "CARL", {}}, PendingEntry{earlier, 2, 500, "BORIS", {}},
          PendingEntry{earlier + "0", 2, 500, "ANNA", {}}, // already in
          PendingEntry{earlier + "1", 2, 700, "DORA", {}}}) {
        ASSERT_FALSE(WritePendingEntry(t.folder, e)) << e.name;
    }
    t.m.PlayerName = "EVA";
    t.m.LowestSpeed = 2;
    t.m.Score = 500;
    const ScoreSave saved = t.Save();
    EXPECT_TRUE(saved.entered);
    EXPECT_FALSE(saved.error) << saved.error.message();
    EXPECT_EQ(
        t.dir.Read(kScoresFile),
        Lines(TwentyLines("0", {{6, "700"}, {7, "500"}, {8, "500"}, {9, "500"}, {10, "500"}})));
    EXPECT_EQ(t.dir.Read(kNamesFile), Lines(TwentyLines("\"\"", {{6, "\"DORA\""},
                                                                 {7, "\"ANNA\""},
                                                                 {8, "\"BORIS\""},
                                                                 {9, "\"EVA\""},
                                                                 {10, "\"CARL\""}})));
    EXPECT_EQ(t.dir.EntryCount(), 2u) << "the waiting entries' files were not removed";
}

} // namespace
} // namespace tarvolin
