// Copies of the game saving into one folder at the same time, as when a desktop session ends with
// two game windows open and both save on close. Every save holds the folder's lock from its read
// to its last rename, so no copy's entry is lost; a reader such as the board never sees a part
// file; and a copy that cannot have the lock in time (another is hung, or its disk is slow)
// leaves its entry waiting for the next holder instead of writing without the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "scores/save.h"
#include "testkit/scripted_file_calls.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

using namespace std::chrono_literals;
using testing::kNamesFile;
using testing::kScoresFile;
using testing::Lines;
using testing::TempFolder;
using testing::TwentyLines;

// Saves a game of `player` at Medium speed with `score` points, as the end of a game does.
ScoreSave SaveGame(Model& m, const TempFolder& folder, const std::string& player, int score,
                   std::chrono::milliseconds lockWait = kLockWait) {
    m.PlayerName = player;
    m.Score = static_cast<std::int16_t>(score);
    m.LowestSpeed = 2;
    return MergeHighScore(m, folder.str(), lockWait);
}

// Runs `body` in a child process, a copy of the game of its own; its exit code 0 passes.
pid_t InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

bool ExitedCleanly(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The hold another copy has on the folder's lock while it saves.
struct OtherCopysLock {
    int fd;
    bool held;
    explicit OtherCopysLock(const TempFolder& folder, bool mustHold = true)
        : fd(::open(folder.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          // A lock of its own open folder: it excludes this process's saves as another's would.
          held(::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (mustHold) {
            EXPECT_TRUE(held);
        }
    }
    void Release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~OtherCopysLock() { Release(); }
};

// Where two colliding copies save: ANNA's folder, BORIS's, and the folder the files are in.
struct Collision {
    std::filesystem::path anna, boris, files;
};

// ANNA ends a game with 500 and BORIS one with 400, both at Medium, released at the same instant,
// round after round, each into the folder `layOut` gives it in a fresh folder (every fsync taking
// `fsync`). Returns the rounds after which the files do not hold both entries, or their folder
// holds anything else, and the first such table in `example`.
int RoundsThatLostAnEntry(int rounds, const std::function<Collision(const TempFolder&)>& layOut,
                          std::chrono::milliseconds fsync, std::string& example) {
    const std::string wantScores = Lines(TwentyLines("0", {{6, "500"}, {7, "400"}}));
    const std::string wantNames = Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}, {7, "\"BORIS\""}}));
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        TempFolder root;
        const Collision where = layOut(root);
        int gate[2];
        if (::pipe(gate) != 0) return rounds;
        auto copy = [&](const std::string& player, int score, const std::filesystem::path& folder) {
            return InChild([&, player, score] {
                ::close(gate[1]);
                char c;
                // Waits until the gate opens: the parent closes its end.
                if (::read(gate[0], &c, 1) != 0) return 1;
                testing::ScriptedFileCalls calls;
                calls.SlowFsync(fsync);
                Model m;
                m.PlayerName = player;
                m.Score = static_cast<std::int16_t>(score);
                m.LowestSpeed = 2;
                return MergeHighScore(m, folder.string()).error ? 2 : 0;
            });
        };
        const pid_t anna = copy("ANNA", 500, where.anna), boris = copy("BORIS", 400, where.boris);
        ::close(gate[0]);
        ::close(gate[1]);
        const bool annaClean = ExitedCleanly(anna), borisClean = ExitedCleanly(boris);
        const bool clean = annaClean && borisClean;
        const std::string scores = testing::Contents(where.files / kScoresFile);
        const std::string names = testing::Contents(where.files / kNamesFile);
        const auto files = std::distance(std::filesystem::directory_iterator(where.files),
                                         std::filesystem::directory_iterator());
        if (!clean || scores != wantScores || names != wantNames || files != 2) {
            ++lost;
            if (example.empty()) {
                example = scores + names + std::to_string(files) + " files" +
                          (clean ? "" : ", a copy failed");
            }
        }
    }
    return lost;
}

// Both save into one folder: the table holds both every time.
TEST(CollidingSaves, TwoCopiesEndingAGameAtOnceKeepBothEntries) {
    constexpr int kRounds = 100;
    std::string example;
    const int lost = RoundsThatLostAnEntry(
        kRounds,
        [](const TempFolder& root) {
            return Collision{root.path(), root.path(), root.path()};
        },
        0ms, example);
    EXPECT_EQ(lost, 0) << "rounds that lost an entry, of " << kRounds << "; the first:\n"
                       << example;
}

// Two scores folders whose files are links to one shared pair, not made yet (a table shared by
// two installed copies, say): ANNA saves through one, BORIS through the other, on a disk slow
// enough that their saves overlap. Both reach the one lock of the folder the pair lives in, so
// both entries are kept, every round, and the pair's folder holds the two files and nothing else.
TEST(CollidingSaves, TwoFoldersLinkedToOnePairKeepBothEntries) {
    constexpr int kRounds = 10;
    std::string example;
    const int lost = RoundsThatLostAnEntry(
        kRounds,
        [](const TempFolder& root) {
            const Collision where{root.path() / "anna", root.path() / "boris",
                                  root.path() / "pair"};
            for (const auto& folder : {where.anna, where.boris, where.files})
                std::filesystem::create_directory(folder);
            for (const auto& folder : {where.anna, where.boris}) {
                for (const char* file : {kScoresFile, kNamesFile})
                    std::filesystem::create_symlink(where.files / file, folder / file);
            }
            return where;
        },
        30ms, example);
    EXPECT_EQ(lost, 0) << "rounds that lost an entry, of " << kRounds << "; the first:\n"
                       << example;
}

// Two copies save 150 games each while a third reads the files as the board would: every read
// sees two whole files, and in the end both players hold their best score.
TEST(CollidingSaves, ReadersNeverSeeAPartFileAndNoSaveIsLost) {
    TempFolder folder;
    {
        Model seed;
        SaveGame(seed, folder, "ANNA", 120);
    }
    auto copy = [&](const std::string& player) {
        return InChild([&, player] {
            Model m;
            for (int i = 1; i <= 150; ++i) {
                if (SaveGame(m, folder, player, i).error) return 1;
            }
            return 0;
        });
    };
    const pid_t anna = copy("ANNA"), boris = copy("BORIS");
    int reads = 0, torn = 0;
    for (int done = 0; done < 2;) {
        for (const char* file : {kScoresFile, kNamesFile}) {
            const std::string bytes = folder.Read(file);
            ++reads;
            if (std::count(bytes.begin(), bytes.end(), '\n') != 20 || bytes.size() < 60) ++torn;
        }
        int status;
        for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0; ++done) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (pid == anna    ? "ANNA"
                                                                           : pid == boris ? "BORIS"
                                                                                          : "?");
        }
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(folder.EntryCount(), 2u) << "a temporary file was left behind";
    // Both at 150, the one who got there first on top.
    EXPECT_EQ(folder.Read(kScoresFile), Lines(TwentyLines("0", {{6, "150"}, {7, "150"}})));
    const std::string names = folder.Read(kNamesFile);
    EXPECT_TRUE(names == Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}, {7, "\"BORIS\""}})) ||
                names == Lines(TwentyLines("\"\"", {{6, "\"BORIS\""}, {7, "\"ANNA\""}})))
        << names;
}

// A copy in the middle of its save holds the lock: the next save waits for it, then reads what
// it wrote.
TEST(CollidingSaves, ASaveWaitsForTheCopyThatHoldsTheLock) {
    TempFolder folder;
    OtherCopysLock other(folder);
    std::thread otherSave([&] {
        std::this_thread::sleep_for(300ms);
        folder.Write(kScoresFile, Lines(TwentyLines("0", {{6, "500"}})));
        folder.Write(kNamesFile, Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}})));
        other.Release();
    });
    Model m;
    const auto start = std::chrono::steady_clock::now();
    const ScoreSave saved = SaveGame(m, folder, "BORIS", 400);
    const auto waited = std::chrono::steady_clock::now() - start;
    otherSave.join();
    EXPECT_TRUE(saved.entered);
    EXPECT_FALSE(saved.error) << saved.error.message();
    EXPECT_GE(waited, 300ms);
    EXPECT_EQ(folder.Read(kScoresFile), Lines(TwentyLines("0", {{6, "500"}, {7, "400"}})));
    EXPECT_EQ(folder.Read(kNamesFile),
              Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}, {7, "\"BORIS\""}})));
}

// A copy that hangs holding the lock: the save waits its time, then leaves its entry waiting in
// the folder without touching the table; once the lock is free, the next turn at the table (here
// the board's read) merges it and removes its file.
TEST(CollidingSaves, ASaveThatCannotHaveTheLockLeavesItsEntryWaiting) {
    TempFolder folder;
    const std::string scores = Lines(TwentyLines("0", {{6, "700"}}));
    const std::string names = Lines(TwentyLines("\"\"", {{6, "\"CARL\""}}));
    folder.Write(kScoresFile, scores);
    folder.Write(kNamesFile, names);
    {
        OtherCopysLock hung(folder);
        Model m;
        const auto start = std::chrono::steady_clock::now();
        const ScoreSave saved = SaveGame(m, folder, "ANNA", 500, 200ms);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(saved.entered);
        EXPECT_FALSE(saved.error) << saved.error.message();
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 2s);
        // The merge in memory, as the window's table shows it.
        EXPECT_EQ(m.HighScoreNames[7], "ANNA");
        EXPECT_EQ(folder.Read(kScoresFile), scores);
        EXPECT_EQ(folder.Read(kNamesFile), names);
        EXPECT_EQ(folder.EntryCount(), 3u);
        // The board cannot have the lock either: it shows the table as it stands, waiting no
        // longer than it was told to.
        const ScoreFiles shown = ReadHighScoreFiles(folder.str(), 100ms).files;
        EXPECT_EQ(shown.scores.bytes, scores);
    }
    ReadHighScoreFiles(folder.str());
    EXPECT_EQ(folder.Read(kScoresFile), Lines(TwentyLines("0", {{6, "700"}, {7, "500"}})));
    EXPECT_EQ(folder.Read(kNamesFile),
              Lines(TwentyLines("\"\"", {{6, "\"CARL\""}, {7, "\"ANNA\""}})));
    EXPECT_EQ(folder.EntryCount(), 2u);
}

// The entries expected after CARL, ANNA and BORIS each scored 500 at Medium, in that order.
const std::string kThreeScores = Lines(TwentyLines("0", {{6, "500"}, {7, "500"}, {8, "500"}}));
const std::string kThreeNames =
    Lines(TwentyLines("\"\"", {{6, "\"CARL\""}, {7, "\"ANNA\""}, {8, "\"BORIS\""}}));

// A copy stopped in the middle of its save, holding the lock (a debugger, a suspended session):
// the others' saves leave their entries waiting, and when it goes on it commits its own table,
// which knows nothing of them. None of the three entries is lost, and they stand in the order the
// games ended.
TEST(CollidingSaves, ACopyStoppedHoldingTheLockLosesNoEntry) {
    TempFolder folder{testing::InMemory{}};
    const pid_t carl = InChild([&] {
        testing::ScriptedFileCalls calls;
        calls.StopAtFirstFsync();
        Model m;
        return SaveGame(m, folder, "CARL", 500).error ? 1 : 0;
    });
    int status = 0;
    ASSERT_EQ(::waitpid(carl, &status, WUNTRACED), carl);
    ASSERT_TRUE(WIFSTOPPED(status));
    for (const char* player : {"ANNA", "BORIS"}) {
        Model m;
        const ScoreSave saved = SaveGame(m, folder, player, 500, 100ms);
        EXPECT_FALSE(saved.error) << player << ": " << saved.error.message();
    }
    ::kill(carl, SIGCONT);
    ASSERT_TRUE(ExitedCleanly(carl));
    ReadHighScoreFiles(folder.str());
    EXPECT_EQ(folder.Read(kScoresFile), kThreeScores);
    EXPECT_EQ(folder.Read(kNamesFile), kThreeNames);
    EXPECT_EQ(folder.EntryCount(), 2u);
}

// Waits until `ready` holds, for at most five seconds.
bool WaitFor(const std::function<bool()>& ready) {
    for (auto giveUp = std::chrono::steady_clock::now() + 5s; !ready();) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A slow disk, every flush taking 300 ms, so that a commit takes well over a second: while the
// first copy commits, two more end their games one after the other and cannot have the lock in
// time. Every entry is kept, in the order the games ended.
TEST(CollidingSaves, ASlowDiskLosesNoEntry) {
    TempFolder folder{testing::InMemory{}};
    auto copy = [&](const char* player) {
        return InChild([&, player] {
            testing::ScriptedFileCalls calls;
            calls.SlowFsync(300ms);
            Model m;
            return SaveGame(m, folder, player, 500, 100ms).error ? 1 : 0;
        });
    };
    auto waiting = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
            n += e.path().filename().string().ends_with(".txt") &&
                 e.path().filename().string().starts_with("Tarvolin-Pending-");
        }
        return n;
    };
    std::vector<pid_t> copies = {copy("CARL")};
    // CARL holds the lock.
    ASSERT_TRUE(WaitFor([&] {
        OtherCopysLock probe(folder, false);
        return !probe.held;
    }));
    copies.push_back(copy("ANNA"));
    ASSERT_TRUE(WaitFor([&] { return waiting() == 1; }));
    copies.push_back(copy("BORIS"));
    for (pid_t pid : copies) EXPECT_TRUE(ExitedCleanly(pid));
    ReadHighScoreFiles(folder.str());
    EXPECT_EQ(folder.Read(kScoresFile), kThreeScores);
    EXPECT_EQ(folder.Read(kNamesFile), kThreeNames);
    EXPECT_EQ(folder.EntryCount(), 2u);
}

} // namespace
} // namespace tarvolin
