// A save cut short at every one of its steps, and a save whose every step fails in turn, as a
// database's crash and I/O-error tests do: whatever happens, the next holder of the table's lock
// (here the board's read, through another scores folder where the files are links to a shared
// pair) finds the whole old table or the whole new one, never old scores beside new names; no
// entry that was left waiting is lost; a save says truly whether it took; nothing touches the
// files while another copy holds the lock; and afterwards the folders hold the two files (or
// links) and nothing else.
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
#include "scores/save.h"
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
Table TableIn(const fs::path& folder) {
    return {testing::Contents(folder / kScoresFile), testing::Contents(folder / kNamesFile)};
}
std::ostream& operator<<(std::ostream& os, const Table& t) {
    return os << t.scores << t.names;
}

// A game of `player` at Medium ending with `score` points, saved into `folder`.
ScoreSave EndGame(const fs::path& folder, const char* player, int score,
                  std::chrono::milliseconds wait = 0ms) {
    Model m;
    m.PlayerName = player;
    m.Score = static_cast<std::int16_t>(score);
    m.LowestSpeed = 2;
    return MergeHighScore(m, folder.string(), wait);
}

// The lock another copy of the game holds while it saves: on the folder the files live in.
struct OtherCopysLock {
    int fd;
    explicit OtherCopysLock(const fs::path& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    ~OtherCopysLock() { ::close(fd); }
};

// What is under way when the steps are cut short or fail. ANNA's 500 is in the table; CARL's 300
// may be waiting for the lock; BORIS ends a game with 400, or the board reads the table.
//
// The files are in the test's folder itself, or, `linked`, in its folder "pair", which two scores
// folders "a" and "b" share through symbolic links: the action runs in "a", and the next turn at
// the table is another copy's, in "b".
struct Situation {
    const char* what;
    bool carlWaiting;
    enum { Save, SaveWhileLocked, Board } action;
    bool linked = false;

    fs::path Files(const TempFolder& dir) const {
        return linked ? dir.path() / "pair" : dir.path();
    }
    fs::path ActIn(const TempFolder& dir) const { return linked ? dir.path() / "a" : dir.path(); }
    fs::path NextIn(const TempFolder& dir) const { return linked ? dir.path() / "b" : dir.path(); }

    void LayOut(const TempFolder& dir) const {
        const Table old = Medium({{500, "ANNA"}});
        if (linked) {
            for (const char* folder : {"pair", "a", "b"}) fs::create_directory(dir.path() / folder);
            for (const char* folder : {"a", "b"}) {
                for (const char* file : {kScoresFile, kNamesFile})
                    fs::create_symlink(fs::path("../pair") / file, dir.path() / folder / file);
            }
        }
        testing::WriteFile(Files(dir) / kScoresFile, old.scores);
        testing::WriteFile(Files(dir) / kNamesFile, old.names);
        if (carlWaiting) {
            ASSERT_FALSE(WritePendingEntry(
                Files(dir), {"00000000000000000001-0000000001-000000", 2, 300, "CARL", {}}));
        }
    }
    // Runs the action; the lock is held by another copy meanwhile when the action says so. It
    // waits for the lock at most `wait`; with another copy holding it, that is the time a save
    // tries before it leaves its entry waiting.
    ScoreSave Act(const TempFolder& dir, std::chrono::milliseconds wait = 0ms) const {
        if (action == Board) return ReadHighScoreFiles(ActIn(dir), wait).merge;
        return EndGame(ActIn(dir), "BORIS", 400, wait);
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
    {"a save into a pair shared through links", true, Situation::Save, true},
    {"a save into a shared pair while another copy holds it", true, Situation::SaveWhileLocked,
     true},
};

// The file calls the action makes when nothing goes wrong. (While another copy holds the lock,
// how often the lock is tried depends on the wait and the clock.)
std::vector<std::string> TraceOf(const Situation& s, std::chrono::milliseconds wait = 0ms) {
    TempFolder dir{InMemory{}};
    s.LayOut(dir);
    std::optional<OtherCopysLock> lock;
    if (s.action == Situation::SaveWhileLocked) lock.emplace(s.Files(dir));
    ScriptedFileCalls calls;
    s.Act(dir, wait);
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

// The names in a folder.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    return names;
}

// The next turn at the table, then what it left: old or new, and no other file in the folders.
Table ExpectSettled(const TempFolder& dir, const Situation& s) {
    ReadHighScoreFiles(s.NextIn(dir).string(), 1s);
    const Table t = TableIn(s.ActIn(dir));
    EXPECT_TRUE(t == s.Before() || t == s.After()) << t;
    for (const fs::path& folder : {s.Files(dir), s.ActIn(dir), s.NextIn(dir)}) {
        EXPECT_EQ(NamesIn(folder).size(), 2u) << ::testing::PrintToString(NamesIn(folder));
    }
    if (s.linked) {
        EXPECT_TRUE(fs::is_symlink(s.ActIn(dir) / kNamesFile));
    }
    return t;
}

// The files of a folder and of its folders, links as links, to lay the same state out again.
using Snapshot = std::map<std::string, std::string>;
void Take(const fs::path& folder, const std::string& prefix, Snapshot& s) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = prefix + e.path().filename().string();
        if (e.is_symlink()) {
            s[name] = "->" + fs::read_symlink(e.path()).string();
        } else if (e.is_directory()) {
            s[name + "/"] = "";
            Take(e.path(), name + "/", s);
        } else {
            s[name] = testing::Contents(e.path());
        }
    }
}
Snapshot Take(const TempFolder& dir) {
    Snapshot s;
    Take(dir.path(), "", s);
    return s;
}
void Restore(const TempFolder& dir, const Snapshot& s) {
    for (const auto& [name, bytes] : s) { // in order: a folder before what it holds
        const fs::path path = dir.path() / name;
        if (name.ends_with("/")) {
            fs::create_directory(path);
        } else if (bytes.starts_with("->")) {
            fs::create_symlink(bytes.substr(2), path);
        } else {
            testing::WriteFile(path, bytes);
        }
    }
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
                if (s.action == Situation::SaveWhileLocked) lock.emplace(s.Files(dir));
                ASSERT_TRUE(EndsAfterCall(at, [&] { s.Act(dir); }));
            }
            // A commit cut short after its marker: the next turn must finish it even when that
            // turn is itself cut short, at any of its steps.
            const Snapshot cut = Take(dir);
            if (fs::exists(s.Files(dir) / "Tarvolin-Commit") && finishedLater.insert(cut).second) {
                TempFolder probe{InMemory{}};
                Restore(probe, cut);
                int turnCalls = 0;
                {
                    ScriptedFileCalls counting;
                    ReadHighScoreFiles(s.NextIn(probe), 0ms);
                    turnCalls = counting.Count();
                }
                for (int again = 1; again <= turnCalls; ++again) {
                    SCOPED_TRACE(::testing::Message() << "and the next turn after call " << again);
                    TempFolder twice{InMemory{}};
                    Restore(twice, cut);
                    ASSERT_TRUE(
                        EndsAfterCall(again, [&] { ReadHighScoreFiles(s.NextIn(twice), 0ms); }));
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

// How a call fails: with an error number, or, for a write, by writing nothing (it returns 0, and
// goes on doing so), as a device that takes nothing without saying why.
struct Failure {
    const char* what;
    int error; // 0: a write of nothing
};
const Failure kFailures[] = {
    {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT},        {"EROFS", EROFS},
    {"ENOLCK", ENOLCK}, {"EINVAL", EINVAL}, {"a write of nothing", 0},
};

TEST(InterruptedSaves, EachStepFailingInTurn) {
    // Long enough to try the lock again after a passing refusal.
    constexpr auto kWait = 30ms;
    int runs = 0;
    for (const Situation& s : kSituations) {
        const std::vector<std::string> trace = TraceOf(s, kWait);
        for (const Failure& f : kFailures) {
            for (int at = 1; at <= static_cast<int>(trace.size()); ++at) {
                if (f.error == 0 && !trace[static_cast<std::size_t>(at - 1)].starts_with("write "))
                    continue;
                ++runs;
                TempFolder dir{InMemory{}};
                s.LayOut(dir);
                const Snapshot before = Take(dir);
                ScoreSave saved;
                bool spun = false;
                std::string failed; // the call that failed, as made
                {
                    std::optional<OtherCopysLock> lock;
                    if (s.action == Situation::SaveWhileLocked) lock.emplace(s.Files(dir));
                    {
                        ScriptedFileCalls scripted;
                        if (f.error == 0) {
                            scripted.WritesNothingFrom(at);
                        } else {
                            scripted.FailAt(at, f.error);
                        }
                        saved = s.Act(dir, kWait);
                        spun = scripted.Spun();
                        failed = scripted.Call(at);
                    }
                    SCOPED_TRACE(::testing::Message() << s.what << ", call " << at << " (" << failed
                                                      << ") failing with " << f.what);
                    // While another copy holds the lock, nothing of the table changes: a lock
                    // refused for a passing reason is not a licence to write.
                    if (lock) {
                        Snapshot now = Take(dir);
                        Snapshot was = before;
                        for (Snapshot* shot : {&now, &was}) {
                            std::erase_if(*shot, [](const auto& e) {
                                return IsPendingName(NameOf(e.first));
                            });
                        }
                        EXPECT_EQ(now, was) << "the table changed under another copy's lock";
                    }
                }
                SCOPED_TRACE(::testing::Message() << s.what << ", call " << at << " (" << failed
                                                  << ") failing with " << f.what);
                EXPECT_FALSE(spun) << "a write of nothing was taken for progress";
                const Table t = ExpectSettled(dir, s);
                // Told truly: a save that says the files are as they were left its entry out;
                // one that says they are saved, or will be finished, put it in.
                if (s.action != Situation::Board) {
                    EXPECT_EQ(t, saved.outcome == ScoreSave::Outcome::NotSaved ? s.Before()
                                                                               : s.After())
                        << "told " << static_cast<int>(saved.outcome) << ": "
                        << saved.error.message();
                    EXPECT_EQ(saved.outcome == ScoreSave::Outcome::Saved, !saved.error);
                }
            }
        }
    }
    EXPECT_GT(runs, 500);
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
    ASSERT_NE(TableIn(dir.path()), save.Before());
    ASSERT_NE(TableIn(dir.path()), save.After());
    {
        OtherCopysLock other(dir.path());
        const ScoreFiles shown = ReadHighScoreFiles(dir.str(), 0ms).files;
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
    EXPECT_EQ(TableIn(dir.path()), Medium({{500, "ANNA"}, {400, "BORIS"}, {300, "CARL"}}));
    EXPECT_EQ(dir.EntryCount(), 2u);
}

// Moves a folder on from one state to another as a commit does: a file that changes is replaced
// by a new one renamed over it, and one that goes is removed.
void MoveOn(const TempFolder& dir, const Snapshot& from, const Snapshot& to) {
    for (const auto& [name, bytes] : to) {
        const auto was = from.find(name);
        if (was != from.end() && was->second == bytes) continue;
        testing::WriteFile(dir.path() / ".moving", bytes);
        fs::rename(dir.path() / ".moving", dir.path() / name);
    }
    for (const auto& [name, bytes] : from) {
        if (!to.contains(name)) fs::remove(dir.path() / name);
    }
}

// BORIS ends a game with 1500 while another copy holds the lock and commits CARL's 2000 over a
// table where BORIS has 1000: at each of BORIS's file calls in turn, CARL's commit moves on from
// each of its states to each later one. BORIS's copy reads without the lock, and what it reads
// must be one commit's table, or known not to be: a table pairing new scores with old names
// shows BORIS with CARL's 2000, and his 1500 would seem not to enter. His entry must reach the
// table.
TEST(InterruptedSaves, WithoutTheLockAReadIsWholeOrTheEntryWaits) {
    const Table start = Medium({{1000, "BORIS"}, {100, "XAVER"}});
    auto layOut = [&](const TempFolder& dir) {
        dir.Write(kScoresFile, start.scores);
        dir.Write(kNamesFile, start.names);
    };
    auto carl = [](const TempFolder& dir) { return EndGame(dir.path(), "CARL", 2000); };
    // The states of CARL's commit, from the start to the end, each once.
    std::vector<Snapshot> states;
    int carlsCalls = 0;
    {
        TempFolder probe{InMemory{}};
        layOut(probe);
        ScriptedFileCalls counting;
        carl(probe);
        carlsCalls = counting.Count();
    }
    for (int at = 0; at <= carlsCalls; ++at) {
        TempFolder dir{InMemory{}};
        layOut(dir);
        if (at > 0) {
            ASSERT_TRUE(EndsAfterCall(at, [&] { carl(dir); }));
        }
        const Snapshot state = Take(dir);
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    ASSERT_GE(states.size(), 6u);
    const Table end = Medium({{2000, "CARL"}, {1500, "BORIS"}, {100, "XAVER"}});

    auto boris = [](const TempFolder& dir) { return EndGame(dir.path(), "BORIS", 1500); };
    int borisCalls = 0;
    {
        TempFolder probe{InMemory{}};
        Restore(probe, states.front());
        OtherCopysLock other(probe.path());
        ScriptedFileCalls counting;
        boris(probe);
        borisCalls = counting.Count();
    }
    int runs = 0;
    for (std::size_t from = 0; from < states.size(); ++from) {
        for (std::size_t to = from + 1; to < states.size(); ++to) {
            for (int at = 1; at <= borisCalls; ++at) {
                SCOPED_TRACE(::testing::Message() << "CARL's commit moving on from state " << from
                                                  << " to " << to << " before call " << at);
                ++runs;
                TempFolder dir{InMemory{}};
                Restore(dir, states[from]);
                {
                    OtherCopysLock other(dir.path());
                    ScriptedFileCalls scripted;
                    scripted.Before([&](int call, const std::string&) {
                        if (call == at) MoveOn(dir, states[from], states[to]);
                    });
                    EXPECT_FALSE(boris(dir).error);
                    // CARL's copy finishes, and lets the lock go.
                    Snapshot now = Take(dir);
                    std::erase_if(now, [](const auto& e) { return IsPendingName(e.first); });
                    MoveOn(dir, now, states.back());
                }
                ReadHighScoreFiles(dir.str(), 1s);
                EXPECT_EQ(TableIn(dir.path()), end);
                EXPECT_EQ(dir.EntryCount(), 2u);
            }
        }
    }
    EXPECT_GT(runs, 100);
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
    EXPECT_EQ(TableIn(dir.path()), save.After());
    EXPECT_FALSE(fs::exists(dir.path() / "elsewhere" / "names.txt.new"));
    EXPECT_EQ(dir.EntryCount(), 3u); // the two files and the folder "elsewhere"
}

// Older versions kept the commit marker in the scores folder even where the files were links to
// another folder. A commit of theirs cut short between its renames is finished all the same by
// the next turn from that folder. (A turn from another folder linked to the same pair cannot
// know of it: that is the fault this version mends by keeping the marker where the files are.)
TEST(InterruptedSaves, AnOlderVersionsMarkerBesideTheLinksIsFinished) {
    const Situation linked = kSituations[4];
    ASSERT_TRUE(linked.linked && linked.action == Situation::Save);
    const Table after = Medium({{500, "ANNA"}, {450, "OLGA"}});
    // The older version's commit: its marker where the links are.
    auto commit = [&](const TempFolder& dir) {
        TablePlace older = LocateTable(linked.ActIn(dir).string());
        older.home = older.folder;
        return CommitScoreFiles(older, after.scores, after.names);
    };
    int firstRename = 0;
    {
        TempFolder probe{InMemory{}};
        linked.LayOut(probe);
        ScriptedFileCalls counting;
        commit(probe);
        for (int at = counting.Count(); at >= 1; --at) {
            if (counting.Call(at).starts_with("rename ")) firstRename = at;
        }
    }
    ASSERT_GT(firstRename, 0);
    TempFolder dir{InMemory{}};
    linked.LayOut(dir);
    ASSERT_TRUE(EndsAfterCall(firstRename, [&] { commit(dir); }));
    ASSERT_TRUE(fs::exists(linked.ActIn(dir) / "Tarvolin-Commit"));
    ReadHighScoreFiles(linked.ActIn(dir).string(), 1s);
    // CARL's entry, which waited, goes in at the same turn.
    EXPECT_EQ(TableIn(linked.ActIn(dir)), Medium({{500, "ANNA"}, {450, "OLGA"}, {300, "CARL"}}));
    for (const fs::path& folder : {linked.Files(dir), linked.ActIn(dir), linked.NextIn(dir)}) {
        EXPECT_EQ(NamesIn(folder).size(), 2u) << ::testing::PrintToString(NamesIn(folder));
    }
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
        OtherCopysLock other(dir.path());
        ScriptedFileCalls scripted;
        scripted.FailAt(renameOfPart, ENOENT);
        saved = locked.Act(dir);
    }
    EXPECT_FALSE(saved.error) << saved.error.message();
    ReadHighScoreFiles(dir.str(), 1s);
    EXPECT_EQ(TableIn(dir.path()), locked.After());
    EXPECT_EQ(dir.EntryCount(), 2u);
}

} // namespace
} // namespace tarvolin
