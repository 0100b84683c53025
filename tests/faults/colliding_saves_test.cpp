// Copies of the game saving into one folder at the same time, as when a desktop session ends with
// two game windows open and both save on close. Every save holds the folder's lock from its read
// to its last rename, so no copy's entry is lost; a reader such as the board never sees a part
// file; and a lock that no copy releases does not keep the game from saving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "scores/store.h"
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
    explicit OtherCopysLock(const TempFolder& folder)
        : fd(::open(folder.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // A lock of its own open folder: it excludes this process's saves as another's would.
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    void Release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    ~OtherCopysLock() { Release(); }
};

// ANNA ends a game with 500 and BORIS one with 400, both at Medium, released at the same instant
// in a fresh folder, round after round: the table holds both every time.
TEST(CollidingSaves, TwoCopiesEndingAGameAtOnceKeepBothEntries) {
    constexpr int kRounds = 100;
    const std::string wantScores = Lines(TwentyLines("0", {{6, "500"}, {7, "400"}}));
    const std::string wantNames = Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}, {7, "\"BORIS\""}}));
    int lost = 0;
    std::string example;
    for (int round = 0; round < kRounds; ++round) {
        TempFolder folder;
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        auto copy = [&](const std::string& player, int score) {
            return InChild([&, player, score] {
                ::close(gate[1]);
                char c;
                // Waits until the gate opens: the parent closes its end.
                if (::read(gate[0], &c, 1) != 0) return 1;
                Model m;
                return SaveGame(m, folder, player, score).error ? 2 : 0;
            });
        };
        const pid_t anna = copy("ANNA", 500), boris = copy("BORIS", 400);
        ::close(gate[0]);
        ::close(gate[1]);
        ASSERT_TRUE(ExitedCleanly(anna));
        ASSERT_TRUE(ExitedCleanly(boris));
        const std::string scores = folder.Read(kScoresFile), names = folder.Read(kNamesFile);
        if (scores != wantScores || names != wantNames) {
            ++lost;
            if (example.empty()) example = scores + names;
        }
    }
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
    EXPECT_TRUE(saved.changed);
    EXPECT_FALSE(saved.error) << saved.error.message();
    EXPECT_GE(waited, 300ms);
    EXPECT_EQ(folder.Read(kScoresFile), Lines(TwentyLines("0", {{6, "500"}, {7, "400"}})));
    EXPECT_EQ(folder.Read(kNamesFile),
              Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}, {7, "\"BORIS\""}})));
}

// A copy that hangs holding the lock: the save waits its time, then saves without the lock.
TEST(CollidingSaves, ALockNeverReleasedDoesNotStopTheSave) {
    TempFolder folder;
    OtherCopysLock hung(folder);
    Model m;
    const auto start = std::chrono::steady_clock::now();
    const ScoreSave saved = SaveGame(m, folder, "ANNA", 500, 200ms);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(saved.changed);
    EXPECT_FALSE(saved.error) << saved.error.message();
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 2s);
    EXPECT_EQ(folder.Read(kScoresFile), Lines(TwentyLines("0", {{6, "500"}})));
    EXPECT_EQ(folder.Read(kNamesFile), Lines(TwentyLines("\"\"", {{6, "\"ANNA\""}})));
}

} // namespace
} // namespace tarvolin
