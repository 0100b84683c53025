// Faults while the score files are saved: a failing write, a full disk, a read-only or vanished
// folder, a directory where a file should be. The files that were there stay whole and readable,
// the game goes on, and a later save succeeds. (Copies of the game saving at once:
// colliding_saves_test.cpp.)
//
// The disk faults are real: the kernel's file-size limit, and a tiny tmpfs mounted in a private
// mount namespace of a child process (skipped where the test may not mount).
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scores/store.h"
#include "testkit/temp_folder.h"

namespace tarvolin {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Saves one finished game of `player` at Medium speed with `score` points into `folder`.
void SaveGame(Model& m, const fs::path& folder, const std::string& player, int score) {
    m.PlayerName = player;
    m.Score = static_cast<std::int16_t>(score);
    m.LowestSpeed = 2;
    MergeHighScore(m, folder.string());
}

// The test's temporary folder, with the paths of the two files in it.
struct Folder : testing::TempFolder {
    fs::path scores() const { return path() / testing::kScoresFile; }
    fs::path names() const { return path() / testing::kNamesFile; }
    // Only the two score files (and what the test put there itself): no temporary file left.
    std::size_t entries() const { return EntryCount(); }
};

// A table saving into `folder`, its files already holding ANNA's 120 in slot 6.
struct Saved {
    fs::path folder;
    Model m;
    std::string scoresBefore, namesBefore;
    explicit Saved(const fs::path& into) : folder(into) {
        SaveGame(m, folder, "ANNA", 120);
        scoresBefore = ReadBytes(folder / "Tarvolin-Scores.txt");
        namesBefore = ReadBytes(folder / "Tarvolin-Names.txt");
    }
    void Save(const std::string& player, int score) { SaveGame(m, folder, player, score); }
};

// Runs `body` in a child process with its own mount namespace; the child's exit code is the
// result (0 passes, 77 means the machine does not allow the fault: the test is skipped).
int InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool MountTmpfs(const fs::path& at, const char* options) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tarvolin-test", at.c_str(), "tmpfs", 0, options) == 0;
}

#define CHILD_CHECK(cond, code)                                                                    \
    do {                                                                                           \
        if (!(cond)) return code;                                                                  \
    } while (0)

TEST(ScoreFileFaults, AFailingWriteLeavesTheOldFilesWhole) {
    Folder folder;
    const int rc = InChild([&] {
        Saved s(folder.path());
        // Writes past 8 bytes now fail (EFBIG), as on a disk that fills up mid-write.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        small.rlim_cur = 8;
        CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &small) == 0, 77);
        s.Save("BORIS", 300);
        CHILD_CHECK(s.m.HighScores[6] == 300, 10); // the merge is kept in memory
        CHILD_CHECK(ReadBytes(folder.scores()) == s.scoresBefore, 11);
        CHILD_CHECK(ReadBytes(folder.names()) == s.namesBefore, 12);
        CHILD_CHECK(folder.entries() == 2, 13);
        CHILD_CHECK(::setrlimit(RLIMIT_FSIZE, &limit) == 0, 77);
        // A later save succeeds. It re-reads the files, which still hold only ANNA: BORIS's
        // entry never reached the disk, and the table becomes CARL 200, ANNA 120.
        s.Save("CARL", 200);
        const std::string scores = ReadBytes(folder.scores());
        CHILD_CHECK(scores.rfind("0\r\n0\r\n0\r\n0\r\n0\r\n200\r\n120\r\n", 0) == 0, 14);
        CHILD_CHECK(ReadBytes(folder.names()).find("\"CARL\"\r\n\"ANNA\"\r\n") != std::string::npos,
                    15);
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "file-size limits not available";
    EXPECT_EQ(rc, 0);
}

TEST(ScoreFileFaults, AFullDiskLeavesTheOldFilesWholeAndALaterSaveSucceeds) {
    Folder folder;
    const int rc = InChild([&] {
        CHILD_CHECK(MountTmpfs(folder.path(), "size=64k"), 77);
        Saved s(folder.path());
        // Fill the disk to the last byte.
        {
            std::ofstream filler(folder.path() / "filler", std::ios::binary);
            std::string block(4096, 'x');
            while (filler.write(block.data(), block.size())) {}
        }
        {
            std::ofstream filler(folder.path() / "filler2", std::ios::binary);
            while (filler.put('x')) {}
        }
        s.Save("BORIS", 300);
        CHILD_CHECK(ReadBytes(folder.scores()) == s.scoresBefore, 11);
        CHILD_CHECK(ReadBytes(folder.names()) == s.namesBefore, 12);
        CHILD_CHECK(folder.entries() == 4, 13); // no temporary file left behind
        fs::remove(folder.path() / "filler");
        fs::remove(folder.path() / "filler2");
        s.Save("BORIS", 310);
        CHILD_CHECK(
            ReadBytes(folder.names()).find("\"BORIS\"\r\n\"ANNA\"\r\n") != std::string::npos, 14);
        CHILD_CHECK(folder.entries() == 2, 15);
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "this machine does not allow a private tmpfs";
    EXPECT_EQ(rc, 0);
}

TEST(ScoreFileFaults, AReadOnlyFolderLosesNothingInMemory) {
    Folder folder;
    const int rc = InChild([&] {
        CHILD_CHECK(MountTmpfs(folder.path(), "size=64k"), 77);
        Saved s(folder.path());
        CHILD_CHECK(
            ::mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0,
            77);
        s.Save("BORIS", 300);
        CHILD_CHECK(s.m.HighScores[6] == 300 && s.m.HighScoreNames[6] == "BORIS", 10);
        CHILD_CHECK(s.m.HighScores[7] == 120 && s.m.HighScoreNames[7] == "ANNA", 11);
        CHILD_CHECK(ReadBytes(folder.scores()) == s.scoresBefore, 12);
        CHILD_CHECK(::mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT, nullptr) == 0, 77);
        s.Save("BORIS", 300);
        CHILD_CHECK(
            ReadBytes(folder.names()).find("\"BORIS\"\r\n\"ANNA\"\r\n") != std::string::npos, 13);
        return 0;
    });
    if (rc == 77) GTEST_SKIP() << "this machine does not allow a private tmpfs";
    EXPECT_EQ(rc, 0);
}

TEST(ScoreFileFaults, AFolderThatVanishesAndComesBack) {
    Folder folder;
    Saved s(folder.path());
    fs::remove_all(folder.path());
    s.Save("BORIS", 300); // passes over every failure
    EXPECT_EQ(s.m.HighScores[6], 300);
    EXPECT_FALSE(fs::exists(folder.path()));
    fs::create_directories(folder.path());
    s.Save("CARL", 50); // the files are created anew, from the table in memory
    EXPECT_NE(ReadBytes(folder.names()).find("\"BORIS\"\r\n\"ANNA\"\r\n\"CARL\"\r\n"),
              std::string::npos);
}

TEST(ScoreFileFaults, ADirectoryWhereTheScoresFileShouldBe) {
    Folder folder;
    Saved s(folder.path());
    fs::remove(folder.scores());
    fs::create_directory(folder.scores());
    s.Save("BORIS", 300);
    EXPECT_TRUE(fs::is_directory(folder.scores())); // left alone
    EXPECT_NE(ReadBytes(folder.names()).find("\"BORIS\""), std::string::npos);
    fs::remove(folder.scores());
    s.Save("DORA", 500);
    const std::string scores = ReadBytes(folder.scores());
    EXPECT_EQ(std::count(scores.begin(), scores.end(), '\n'), 20);
    EXPECT_NE(scores.find("500\r\n300\r\n"), std::string::npos);
}

} // namespace
} // namespace tarvolin
