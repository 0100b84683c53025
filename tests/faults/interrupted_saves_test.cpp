// A save cut short at every one of its steps, and a save whose every step fails in turn, as a
// database's crash and I/O-error tests do: whatever happens, the next holder of the folder's lock
// (here the board's read) finds the whole old table or the whole new one, never old scores
// beside new names; no entry that was left waiting is lost; a save that did not take says so;
// and afterwards the folder holds the two files and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "scores/pending.h"
#include "scores/store.h"
#include "testkit/scripted_file_calls.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::InMemory;
using testing::kNamesFile;
using testing::kScoresFile;
using testing::Lines;
using testing::ScriptedFileCalls;
using testing::TempFolder;
using testing::TwentyLines;

// Both files as the store writes them, with entries in the Medium block (slots 6 on).
struct Table {
    std::string scores, names;
    bool operator==(const Table&) const = default;
};
Table Medium(const std::vector<std::pair<int, std::string>>& entries) {
    std::vector<std::pair<int, std::string>> scores, names;
    int slot = 6;
    for (const auto& [score, name] : entries) {
        scores.push_back({slot, std::to_string(score)});
        names.push_back({slot++, '"' + name + '"'});
    }
    return {Lines(TwentyLines("0", scores)), Lines(TwentyLines("\"\"", names))};
}
Table TableIn(const TempFolder& dir) {
    return {dir.Read(kScoresFile), dir.Read(kNamesFile)};
}
std::ostream& operator<<(std::ostream& os, const Table& t) {
    return os << t.scores << t.names;
}

// The lock another copy of the game holds while it saves.
struct OtherCopysLock {
    int fd;
    explicit OtherCopysLock(const TempFolder& dir)
        : fd(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherCopysLock() { ::close(fd); }
};

// What is under way when the steps are cut short or fail. ANNA's 500 is in the table; CARL's 300
// may be waiting for the lock; BORIS ends a game with 400, or the board reads the table.
struct Situation {
    const char* what;
    bool carlWaiting;
    enum { Save, SaveWhileLocked, Board } action;

    void LayOut(const TempFolder& dir) const {
        const Table old = Medium({{500, "ANNA"}});
        dir.Write(kScoresFile, old.scores);
        dir.Write(kNamesFile, old.names);
        if (carlWaiting) {
            ASSERT_FALSE(WritePendingEntry(
                dir.str(), {"00000000000000000001-0000000001-000000", 2, 300, "CARL", {}}));
        }
    }
    // Runs the action; the lock is held by another copy meanwhile when the action says so.
    ScoreSave Act(const TempFolder& dir) const {
        if (action == Board) {
            ReadHighScoreFiles(dir.str(), 0ms);
            return {};
        }
        Model m;
        m.PlayerName = "BORIS";
        m.Score = 400;
        m.LowestSpeed = 2;
        return MergeHighScore(m, dir.str(), 0ms);
    }
    // The table as the next read leaves it: the entry waiting always merged; BORIS's there or not.
    Table Before() const {
        return carlWaiting ? Medium({{500, "ANNA"}, {300, "CARL"}}) : Medium({{500, "ANNA"}});
    }
    Table After() const {
        if (action == Board) return Before();
        return carlWaiting ? Medium({{500, "ANNA"}, {400, "BORIS"}, {300, "CARL"}})
                           : Medium({{500, "ANNA"}, {400, "BORIS"}});
    }
};

const Situation kSituations[] = {
    {"a save", false, Situation::Save},
    {"a save merging an entry that waited", true, Situation::Save},
    {"a save while another copy holds the lock", true, Situation::SaveWhileLocked},
    {"the board merging an entry that waited", true, Situation::Board},
};

// The file calls the action makes when nothing goes wrong.
std::vector<std::string> TraceOf(const Situation& s) {
    TempFolder dir{InMemory{}};
    s.LayOut(dir);
    std::optional<OtherCopysLock> lock;
    if (s.action == Situation::SaveWhileLocked) lock.emplace(dir);
    ScriptedFileCalls calls;
    s.Act(dir);
    return calls.Trace();
}
int CallsOf(const Situation& s) {
    return static_cast<int>(TraceOf(s).size());
}
// The number of the first call that starts with `start` and holds `part`; 0 for none.
int FirstCall(const Situation& s, const std::string& start, const std::string& part = "") {
    const std::vector<std::string> trace = TraceOf(s);
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].starts_with(start) && trace[i].find(part) != std::string::npos) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// The next turn at the table, then what it left: old or new, and no other file in the folder.
void ExpectSettled(const TempFolder& dir, const Situation& s) {
    ReadHighScoreFiles(dir.str(), 1s);
    const Table t = TableIn(dir);
    EXPECT_TRUE(t == s.Before() || t == s.After()) << t;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    EXPECT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
}

// The files of a folder, to lay the same state out again.
using Snapshot = std::map<std::string, std::string>;
Snapshot Take(const TempFolder& dir) {
    Snapshot s;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        s[e.path().filename()] = dir.Read(e.path().filename());
    }
    return s;
}
void Restore(const TempFolder& dir, const Snapshot& s) {
    for (const auto& [name, bytes] : s) dir.Write(name, bytes);
}

// Runs `body` in a child process that ends right after its file call number `at`; true when it
// ended there.
bool EndsAfterCall(int at, const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ScriptedFileCalls calls;
        calls.ExitAfter(at);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == ScriptedFileCalls::kExited;
}

TEST(InterruptedSaves, CutShortAfterEachStep) {
    for (const Situation& s : kSituations) {
        const int calls = CallsOf(s);
        ASSERT_GT(calls, 10) << s.what;
        // The states a commit cut short after its marker leaves, each tried once: the calls that
        // change no file (a flush, a close) leave the same state as the call before them.
        std::set<Snapshot> finishedLater;
        for (int at = 1; at <= calls; ++at) {
            SCOPED_TRACE(::testing::Message() << s.what << ", cut short after call " << at);
            TempFolder dir{InMemory{}};
            s.LayOut(dir);
            {
                std::optional<OtherCopysLock> lock;
                if (s.action == Situation::SaveWhileLocked) lock.emplace(dir);
                ASSERT_TRUE(EndsAfterCall(at, [&] { s.Act(dir); }));
            }
            // A commit cut short after its marker: the next turn must finish it even when that
            // turn is itself cut short, at any of its steps.
            const Snapshot cut = Take(dir);
            if (dir.Exists("Tarvolin-Commit") && finishedLater.insert(cut).second) {
                TempFolder probe{InMemory{}};
                Restore(probe, cut);
                int turnCalls = 0;
                {
                    ScriptedFileCalls counting;
                    ReadHighScoreFiles(probe.str(), 0ms);
                    turnCalls = counting.Count();
                }
                for (int again = 1; again <= turnCalls; ++again) {
                    SCOPED_TRACE(::testing::Message() << "and the next turn after call " << again);
                    TempFolder twice{InMemory{}};
                    Restore(twice, cut);
                    ASSERT_TRUE(
                        EndsAfterCall(again, [&] { ReadHighScoreFiles(twice.str(), 0ms); }));
                    ExpectSettled(twice, s);
                }
            }
            ExpectSettled(dir, s);
        }
        // The marker's window was reached, so the finishing of a commit was tried.
        if (s.action != Situation::SaveWhileLocked) {
            EXPECT_GE(finishedLater.size(), 3u) << s.what;
        }
    }
}

TEST(InterruptedSaves, EachStepFailingInTurn) {
    for (const Situation& s : kSituations) {
        const int calls = CallsOf(s);
        for (int at = 1; at <= calls; ++at) {
            TempFolder dir{InMemory{}};
            s.LayOut(dir);
            ScoreSave saved;
            std::string failed;
            {
                std::optional<OtherCopysLock> lock;
                if (s.action == Situation::SaveWhileLocked) lock.emplace(dir);
                ScriptedFileCalls scripted;
                scripted.FailAt(at);
                saved = s.Act(dir);
                failed = scripted.Call(at);
            }
            SCOPED_TRACE(::testing::Message()
                         << s.what << ", failing call " << at << ": " << failed);
            ExpectSettled(dir, s);
            // A game's entry that did not reach the table was told to the player.
            if (TableIn(dir) != s.After()) {
                EXPECT_TRUE(saved.error);
            }
        }
    }
}

// A commit cut short between its two renames, while another copy holds the lock so that no one
// can finish it yet: the board and a save read the table the marker names, never the new scores
// beside the old names that the folder holds at that moment.
TEST(InterruptedSaves, WithoutTheLockTheTableIsReadAsTheMarkerNamesIt) {
    const Situation save = kSituations[0];
    TempFolder dir{InMemory{}};
    save.LayOut(dir);
    const int firstRename = FirstCall(save, "rename ");
    ASSERT_GT(firstRename, 0);
    ASSERT_TRUE(EndsAfterCall(firstRename, [&] { save.Act(dir); }));
    ASSERT_NE(TableIn(dir), save.Before());
    ASSERT_NE(TableIn(dir), save.After());
    {
        OtherCopysLock other(dir);
        const ScoreFiles shown = ReadHighScoreFiles(dir.str(), 0ms);
        EXPECT_EQ((Table{shown.scores.bytes, shown.names.bytes}), save.After());
        Model m;
        m.PlayerName = "CARL";
        m.Score = 300;
        m.LowestSpeed = 2;
        EXPECT_FALSE(MergeHighScore(m, dir.str(), 0ms).error);
        EXPECT_EQ(m.HighScoreNames[7], "BORIS");
        EXPECT_EQ(m.HighScoreNames[8], "CARL");
    }
    ReadHighScoreFiles(dir.str(), 1s);
    EXPECT_EQ(TableIn(dir), Medium({{500, "ANNA"}, {400, "BORIS"}, {300, "CARL"}}));
    EXPECT_EQ(dir.EntryCount(), 2u);
}

// A names file that is a link to a file kept elsewhere stays a link: the new file goes beside the
// file it leads to, and a commit cut short between its renames is finished there.
TEST(InterruptedSaves, ALinkedNamesFileIsFinishedWhereItLeads) {
    const Situation save = kSituations[0];
    auto layOut = [&](const TempFolder& dir) {
        save.LayOut(dir);
        fs::create_directory(dir.path() / "elsewhere");
        fs::rename(dir.path() / kNamesFile, dir.path() / "elsewhere" / "names.txt");
        fs::create_symlink(dir.path() / "elsewhere" / "names.txt", dir.path() / kNamesFile);
    };
    int lastRename = 0;
    {
        TempFolder probe{InMemory{}};
        layOut(probe);
        ScriptedFileCalls counting;
        save.Act(probe);
        for (int at = 1; at <= counting.Count(); ++at) {
            if (counting.Call(at).starts_with("rename ")) lastRename = at;
        }
    }
    ASSERT_GT(lastRename, 0);
    TempFolder dir{InMemory{}};
    layOut(dir);
    // Cut short just before the names file's rename, the last one.
    ASSERT_TRUE(EndsAfterCall(lastRename - 1, [&] { save.Act(dir); }));
    ASSERT_TRUE(fs::exists(dir.path() / "elsewhere" / "names.txt.new"));
    ReadHighScoreFiles(dir.str(), 1s);
    EXPECT_TRUE(fs::is_symlink(dir.path() / kNamesFile));
    EXPECT_EQ(TableIn(dir), save.After());
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere" / "names.txt.new"));
    EXPECT_EQ(dir.EntryCount(), 3u); // the two files and the folder "elsewhere"
}

// A copy holding the lock removes the part file of an entry another copy is still writing, as it
// would one whose writer died: the writer finds its rename failing and writes the entry again.
TEST(InterruptedSaves, AWaitingEntryWhosePartFileWasTakenIsWrittenAgain) {
    const Situation locked = kSituations[2];
    TempFolder dir{InMemory{}};
    locked.LayOut(dir);
    const int renameOfPart = FirstCall(locked, "rename ", ".part ");
    ASSERT_GT(renameOfPart, 0);
    ScoreSave saved;
    {
        OtherCopysLock other(dir);
        ScriptedFileCalls scripted;
        scripted.FailAt(renameOfPart, ENOENT);
        saved = locked.Act(dir);
    }
    EXPECT_FALSE(saved.error) << saved.error.message();
    ReadHighScoreFiles(dir.str(), 1s);
    EXPECT_EQ(TableIn(dir), locked.After());
    EXPECT_EQ(dir.EntryCount(), 2u);
}

} // namespace
} // namespace tarvolin
