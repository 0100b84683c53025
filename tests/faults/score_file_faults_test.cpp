// Faults while the score files are saved: a failing write, a full disk, a read-only or vanished
// folder, files that cannot be read or replaced, leftovers of saves cut short. The files that
// were there stay whole and readable, the game goes on, and a later save succeeds. (Copies of the
// game saving at once: colliding_saves_test.cpp; a save cut short or failing at each of its
// steps: interrupted_saves_test.cpp.)
//
// The disk faults are real: the kernel's file-size limit, and a tiny tmpfs mounted in a private
// mount namespace of a child process (skipped where the test may not mount).
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scores/save.h"
#include "testkit/scripted_file_calls.h"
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

// Runs `body` in a child process as a player other than root, to whom the folder and its files
// are handed: root reads and writes a file whatever its mode.
int AsAPlayer(const fs::path& folder, const std::function<int()>& body) {
    return InChild([&] {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            for (const auto& e : fs::directory_iterator(folder)) {
                CHILD_CHECK(::lchown(e.path().c_str(), kNobody, kNobody) == 0, 77);
            }
            CHILD_CHECK(::chown(folder.c_str(), kNobody, kNobody) == 0, 77);
            CHILD_CHECK(::setresgid(kNobody, kNobody, kNobody) == 0, 77);
            CHILD_CHECK(::setresuid(kNobody, kNobody, kNobody) == 0, 77);
        }
        return body();
    });
}

// The index of the call that reads `path` in a trace of file calls (its open, fstat, then read).
int ReadCallOf(const std::vector<std::string>& trace, const std::string& path) {
    for (std::size_t i = 0; i + 2 < trace.size(); ++i) {
        if (trace[i] == "open " + path && trace[i + 2].starts_with("read ")) {
            return static_cast<int>(i + 3);
        }
    }
    return 0;
}

// A score file that exists but cannot be read is never written over, whatever the new score:
// the save is refused, names the file, and the table stays as it was. The board shows what it can.
TEST(ScoreFileFaults, AFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* what;
        const char* file;                           // the file at fault
        std::function<void(const Folder&)> breakIt; // before the save
        bool asPlayer = false;                      // the fault holds for a player, not root
        bool failingRead = false;                   // the file's read fails with EIO
        std::errc error;
    };
    const std::vector<Case> cases = {
        {"a scores file the game may write but not read", "Tarvolin-Scores.txt",
         [](const Folder& f) { fs::permissions(f.scores(), fs::perms(0222)); }, true, false,
         std::errc::permission_denied},
        {"a names file the game may write but not read", "Tarvolin-Names.txt",
         [](const Folder& f) { fs::permissions(f.names(), fs::perms(0222)); }, true, false,
         std::errc::permission_denied},
        {"a names file whose read fails", "Tarvolin-Names.txt", nullptr, false, true,
         std::errc::io_error},
        {"a scores file whose read fails", "Tarvolin-Scores.txt", nullptr, false, true,
         std::errc::io_error},
        {"a directory in place of the names file", "Tarvolin-Names.txt",
         [](const Folder& f) {
             fs::remove(f.names());
             fs::create_directory(f.names());
         },
         false, false, std::errc::is_a_directory},
        {"a pipe in place of the scores file", "Tarvolin-Scores.txt",
         [](const Folder& f) {
             fs::remove(f.scores());
             ::mkfifo(f.scores().c_str(), 0644);
         },
         false, false, std::errc::invalid_argument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        folder.Write(testing::kScoresFile,
                     testing::Lines(testing::TwentyLines("0", {{6, "500"}, {7, "300"}})));
        folder.Write(testing::kNamesFile, testing::Lines(testing::TwentyLines(
                                              "\"\"", {{6, "\"ANNA\""}, {7, "\"CARL\""}})));
        const std::string scores = ReadBytes(folder.scores()), names = ReadBytes(folder.names());
        if (c.breakIt) c.breakIt(folder);
        const std::string faulty = (folder.path() / c.file).string();
        auto save = [&] {
            Model m;
            m.PlayerName = "BORIS";
            m.Score = 900;
            m.LowestSpeed = 2;
            if (!c.failingRead) return MergeHighScore(m, folder.str());
            int at = 0;
            {
                testing::ScriptedFileCalls counting;
                Model probe = m;
                probe.Score = 0; // writes nothing
                MergeHighScore(probe, folder.str());
                at = ReadCallOf(counting.Trace(), faulty);
            }
            EXPECT_GT(at, 0);
            testing::ScriptedFileCalls failing;
            failing.FailAt(at, EIO);
            return MergeHighScore(m, folder.str());
        };
        const std::function<int()> check = [&] {
            const ScoreSave saved = save();
            CHILD_CHECK(saved.entered, 10);
            CHILD_CHECK(saved.error == c.error, 11);
            CHILD_CHECK(saved.file == faulty && saved.fileFault == ScoreSave::FileFault::CannotRead,
                        12);
            // The board lists what it can read (the failing read failed for the save alone).
            const ScoreFiles shown = ReadHighScoreFiles(folder.str()).files;
            const bool scoresUnread =
                c.file == std::string("Tarvolin-Scores.txt") && !c.failingRead;
            CHILD_CHECK(shown.scores.bytes == (scoresUnread ? "" : scores), 13);
            return 0;
        };
        const int rc = c.asPlayer ? AsAPlayer(folder.path(), check) : InChild(check);
        if (rc == 77) {
            ADD_FAILURE() << "could not become another player";
            continue;
        }
        EXPECT_EQ(rc, 0);
        fs::permissions(folder.path() / c.file, fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_regular_file(folder.scores())) {
            EXPECT_EQ(ReadBytes(folder.scores()), scores);
        }
        if (fs::is_regular_file(folder.names())) {
            EXPECT_EQ(ReadBytes(folder.names()), names);
        }
        EXPECT_EQ(folder.entries(), 2u);
    }
}

// Both files or neither: a names file the player has made read-only, in a folder the game may
// write, and a new best score. The scores file is not replaced either, so no player is shifted
// beside another's score, and the save names the file.
TEST(ScoreFileFaults, AReadOnlyNamesFileStopsTheWholeSave) {
    Folder folder;
    Saved s(folder.path());
    fs::permissions(folder.names(), fs::perms(0444));
    const int rc = AsAPlayer(folder.path(), [&] {
        s.m.PlayerName = "BORIS";
        s.m.Score = 900;
        const ScoreSave saved = MergeHighScore(s.m, folder.str());
        CHILD_CHECK(saved.error == std::errc::permission_denied, 10);
        CHILD_CHECK(saved.file == folder.names().string() &&
                        saved.fileFault == ScoreSave::FileFault::CannotReplace,
                    11);
        return 0;
    });
    ASSERT_NE(rc, 77) << "could not become another player";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(ReadBytes(folder.scores()), s.scoresBefore);
    EXPECT_EQ(ReadBytes(folder.names()), s.namesBefore);
    EXPECT_EQ(folder.entries(), 2u);
}

// What saves cut short by earlier versions of the game and by this one leave, and what is not a
// file under a waiting entry's name (the game writes none of them; left, they would stay for
// ever): the next turn at the table removes all of it, and nothing else in the folder. A folder
// under an entry's name that holds something is not the game's to empty, and stays.
TEST(ScoreFileFaults, LeftoversOfInterruptedSavesAreRemoved) {
    Folder folder;
    Saved s(folder.path());
    for (const char* leftover :
         {".Tarvolin-Scores.txt.tmp-4242-0", ".Tarvolin-Names.txt.tmp-4242-1",
          ".Tarvolin-Names.txt.tmp-17-0", "Tarvolin-Scores.txt.new", "Tarvolin-Names.txt.new",
          "Tarvolin-Commit", "Tarvolin-Pending-00000000000000000001-0000000001-000000.part",
          "Tarvolin-Pending-00000000000000000002-0000000001-000000.txt"}) {
        folder.Write(leftover, "half");
    }
    folder.Write("notes.txt", "the player's own");
    folder.Write(".Tarvolin-Other.tmp-1", "not ours");
    const std::string entry = "Tarvolin-Pending-0000000000000000000";
    ASSERT_EQ(::mkfifo((folder.path() / (entry + "3-0000000001-000000.txt")).c_str(), 0644), 0);
    fs::create_directory(folder.path() / (entry + "4-0000000001-000000.txt"));
    fs::create_symlink(folder.path() / "notes.txt",
                       folder.path() / (entry + "5-0000000001-000000.txt"));
    fs::create_directories(folder.path() / (entry + "6-0000000001-000000.txt") / "inside");
    ReadHighScoreFiles(folder.str());
    EXPECT_EQ(ReadBytes(folder.scores()), s.scoresBefore);
    EXPECT_EQ(ReadBytes(folder.names()), s.namesBefore);
    EXPECT_EQ(folder.entries(), 5u);
    EXPECT_EQ(ReadBytes(folder.path() / "notes.txt"), "the player's own");
    EXPECT_TRUE(folder.Exists(entry + "6-0000000001-000000.txt"));
}

} // namespace
} // namespace tarvolin
