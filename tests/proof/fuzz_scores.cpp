// Fuzz target: the high-score files hold arbitrary bytes. The field reader, the board and the
// store's merge must take whatever they find without failing, and the merge must keep what it
// promises on any table: it replaces one entry of one block with the new score, keeps the other
// blocks, rewrites both files in full as twenty records, and a second save changes nothing.
// Sortedness and one entry per player survive the merge when the file already had them.
//
// Input: one byte of settings (the ball-speed code, and whether either file is missing), two of
// score, a length and the player's name as the environment gives it, a two-byte split, then the
// scores file's bytes and the names file's bytes.
//
// With TARVOLIN_FUZZ_CASE naming a folder, the input is also written there as a case for
// tarvolin-sim (the form tools/runner_cases.sh reads), so that the runner meets the same files.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "model/speeds.h"
#include "model/texts.h"
#include "scores/board.h"
#include "scores/files.h"
#include "scores/player_name.h"
#include "scores/record.h"
#include "scores/save.h"
#include "testkit/logging_host.h"

namespace {

using namespace tarvolin;
namespace fs = std::filesystem;

void Require(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_scores: %s\n", what.c_str());
    std::abort();
}

// A folder of this process's own for the two files, on a memory file system when there is one:
// the store flushes every file it writes to the disk. Each input makes it afresh and removes it,
// so only an input that fails leaves it behind.
const fs::path& Folder() {
    static const fs::path folder =
        (std::getenv("TMPDIR") || !fs::is_directory("/dev/shm") ? fs::temp_directory_path()
                                                                : fs::path("/dev/shm")) /
        ("tarvolin-fuzz-scores-" + std::to_string(::getpid()));
    return folder;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Entry {
    std::int16_t score = 0;
    std::string name;
    bool operator==(const Entry&) const = default;
};
using Table = std::array<Entry, kSlots + 1>; // slots 1 to 20

// Every field of a file: each read takes at least one byte, so a file of n bytes has at most n
// fields, and no field runs across a line break.
void CheckFields(std::string_view bytes) {
    FieldReader reader(bytes);
    std::size_t count = 0, left = reader.Remaining();
    while (auto f = reader.Next()) {
        Require(reader.Remaining() < left, "a field read took no bytes");
        left = reader.Remaining();
        ++count;
        Require(f->text.find_first_of("\r\n") == std::string::npos, "a field holds a line break");
        if (f->quoted) {
            Require(f->text.find('"') == std::string::npos,
                    "a quoted field holds a quotation mark");
        } else {
            Require(f->text.find(',') == std::string::npos, "a plain field holds a comma");
            Require(f->text.empty() || (f->text.front() != ' ' && f->text.back() != ' '),
                    "a plain field keeps blanks at its ends");
        }
        // Whatever score a field reads as, the store writes it so that it reads back the same.
        const std::int16_t score = ScoreValue(*f);
        const std::string line = ScoreLine(score);
        auto back = FieldReader(line).Next();
        Require(back && ScoreValue(*back) == score, "a score does not read back as written");
        // A name written back is one line that reads as the cleaned name.
        const std::string nameLine = NameLine(f->text);
        FieldReader nameReader(nameLine);
        auto name = nameReader.Next();
        Require(name && name->quoted && name->text == CleanNameText(f->text) &&
                    nameReader.Remaining() == 0,
                "a name does not read back as written");
    }
    Require(count <= bytes.size(), "more fields than bytes");
}

// The board lists four blocks under their headings and ends with its two prompts, one line per
// entry whatever the files hold.
void CheckBoard(std::string_view scores, std::string_view names) {
    BoardValue value;
    const BoardTexts t = BuildBoardTexts(scores, names, value);
    const std::string header = std::string(kBoardHeader) + "\r\n\r\n\r\n";
    auto check = [&](const std::string& text, const char* first, const char* second,
                     const char* end) {
        Require(text.rfind(header, 0) == 0, "a board text without its header");
        std::string_view rest(text);
        rest.remove_prefix(header.size());
        std::vector<std::string_view> lines;
        for (std::size_t at; (at = rest.find("\r\n")) != std::string_view::npos;) {
            lines.push_back(rest.substr(0, at));
            rest.remove_prefix(at + 2);
        }
        Require(rest == end, "a board text without its closing line");
        std::size_t i = 0;
        auto block = [&](const char* heading) {
            Require(i < lines.size() && lines[i] == heading, "a board block without its heading");
            ++i;
            // "#", the place with a leading blank, 15 blanks, the score, a tab, 9 blanks, the
            // name. An entry whose score is a text is left out, so places may be skipped.
            for (char last = '0'; i < lines.size() && !lines[i].empty(); ++i) {
                const std::string_view line = lines[i];
                Require(line.size() > 19 && line[0] == '#' && line[1] == ' ' && line[2] > last &&
                            line[2] <= '5' && line.substr(3, 15) == std::string(15, ' ') &&
                            line.find("\t         ") != std::string_view::npos,
                        "a malformed entry line");
                last = line[2];
            }
        };
        block(first);
        Require(i < lines.size() && lines[i].empty(), "no blank line between the blocks");
        ++i;
        block(second);
        Require(lines.size() == i + 2 && lines[i].empty() && lines[i + 1].empty(),
                "stray lines at the end of a board text");
    };
    Require(t.size() == 2, "a board of other than two boxes");
    check(t[0], kBallSpeeds[0].heading, kBallSpeeds[1].heading, kBoardMorePrompt);
    check(t[1], kBallSpeeds[2].heading, kBallSpeeds[3].heading, kBoardLastPrompt);
}

// The table as the store reads it from the two files: twenty fields each, a failed read keeping
// what the slot held (nothing, in a fresh window).
Table ReadTable(std::string_view scores, std::string_view names) {
    Table t;
    FieldReader s(scores), n(names);
    for (int k = 1; k <= kSlots; ++k) {
        if (auto f = s.Next()) t[k].score = ScoreValue(*f);
        if (auto f = n.Next()) t[k].name = CutName(f->text);
    }
    return t;
}

Table TableOf(const Model& m) {
    Table t;
    for (int k = 1; k <= kSlots; ++k) t[k] = {m.HighScores[k], m.HighScoreNames[k]};
    return t;
}

bool SortedDescending(const Table& t, int first, int last) {
    for (int k = first; k < last; ++k) {
        if (t[k].score < t[k + 1].score) return false;
    }
    return true;
}

int CountOf(const Table& t, int first, int last, const std::string& name) {
    int count = 0;
    for (int k = first; k <= last; ++k) count += t[k].name == name;
    return count;
}

void CheckMerge(const Table& before, const Table& after, bool changed, std::int16_t S,
                const std::string& N, int speed) {
    const bool valid = speed >= 1 && speed <= 4;
    const int first = valid ? 5 * (speed - 1) + 1 : 0, last = valid ? first + 4 : -1;
    for (int k = 1; k <= kSlots; ++k) {
        if (k < first || k > last) Require(after[k] == before[k], "a slot outside the block moved");
    }
    if (!valid) {
        Require(!changed, "a merge without a speed block");
        return;
    }
    // The player's own entry, or for a new player the block's last, is the one that may go.
    int i = last;
    for (int k = first; k <= last; ++k) {
        if (before[k].name == N) {
            i = k;
            break;
        }
    }
    if (before[i].score >= S) {
        Require(!changed && after == before, "a score that beats nothing changed the table");
        return;
    }
    Require(changed, "a score that beats the player's entry was not entered");
    // The new entry stands below every entry scoring as much; the rest keep their order, less
    // the entry that went.
    int P = first;
    while (P <= last && !(after[P].score == S && after[P].name == N)) ++P;
    Require(P <= i, "the new entry is missing or below the entry it replaced");
    for (int k = first; k < P; ++k) {
        Require(after[k] == before[k] && before[k].score >= S, "the new entry passed a better one");
    }
    for (int k = P + 1, from = P; k <= last; ++k, ++from) {
        if (from == i) ++from;
        Require(after[k] == before[from], "the block lost its order");
    }
    if (SortedDescending(before, first, last)) {
        Require(SortedDescending(after, first, last), "a sorted block came out unsorted");
    }
    const int had = CountOf(before, first, last, N);
    Require(CountOf(after, first, last, N) == std::max(had, 1), "the player's entries multiplied");
}

// The files as the store writes them: twenty records each, every one on its own line.
void CheckWritten(const Table& t, const std::string& scores, const std::string& names) {
    std::string wantScores, wantNames;
    for (int k = 1; k <= kSlots; ++k) {
        wantScores += ScoreLine(t[k].score);
        wantNames += NameLine(t[k].name);
    }
    Require(scores == wantScores, "the scores file is not the table's twenty lines");
    Require(names == wantNames, "the names file is not the table's twenty lines");
    FieldReader s(scores), n(names);
    for (int k = 1; k <= kSlots; ++k) {
        auto a = s.Next();
        auto b = n.Next();
        Require(a && b && ScoreValue(*a) == t[k].score && b->text == CleanNameText(t[k].name),
                "a written slot reads back differently");
    }
    Require(!s.Next() && !n.Next(), "the written files hold more than twenty records");
}

struct Input {
    int speed = 0;
    bool noScores = false, noNames = false;
    std::int16_t score = 0;
    std::string rawName, scores, names;
};

Input Decode(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 0;
    auto byte = [&]() -> unsigned { return pos < size ? data[pos++] : 0; };
    Input in;
    const unsigned settings = byte();
    in.speed = static_cast<int>(settings % 6); // 0 and 5 are no block at all
    in.noScores = settings & 0x40;
    in.noNames = settings & 0x80;
    const unsigned lo = byte(), hi = byte();
    in.score = static_cast<std::int16_t>(lo | (hi << 8));
    const std::size_t nameLength = byte() % 24;
    while (in.rawName.size() < nameLength && pos < size) in.rawName += char(byte());
    const unsigned split = byte() | (byte() << 8);
    const std::size_t rest = size - std::min(pos, size);
    const std::size_t scoreLength = split % (rest + 1);
    in.scores.assign(reinterpret_cast<const char*>(data) + pos, scoreLength);
    in.names.assign(reinterpret_cast<const char*>(data) + pos + scoreLength, rest - scoreLength);
    return in;
}

// The input as a runner case: the files the store finds, in start/; the player's name as the
// environment gives it, in env (cut at a NUL byte, which no environment holds); and a script.
// The window shows the board as it opens; the script ends a game of the input's score at its
// speed (the save, and the merge), shows the board again and dumps the model.
void WriteRunnerCase(const Input& in, const fs::path& folder) {
    fs::create_directories(folder / "start");
    if (!in.noScores) WriteAll(folder / "start" / kScoresFile, in.scores);
    if (!in.noNames) WriteAll(folder / "start" / kNamesFile, in.names);
    WriteAll(folder / "env", "LOGIN=" + in.rawName.substr(0, in.rawName.find('\0')) + '\0');
    WriteAll(folder / "script.sim", "click mnuNew\nset Score " + std::to_string(in.score) +
                                        "\nset LowestSpeed " + std::to_string(in.speed) +
                                        "\nclick mnuEnd\nclick mnuHigh\ndump\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = Decode(data, size);
    if (const char* folder = std::getenv("TARVOLIN_FUZZ_CASE")) WriteRunnerCase(in, folder);

    // The pure parts first: the reader and the board on the bytes as they are.
    CheckFields(in.scores);
    CheckFields(in.names);
    CheckBoard(in.scores, in.names);

    // The store on real files.
    const fs::path scoresPath = Folder() / "Tarvolin-Scores.txt";
    const fs::path namesPath = Folder() / "Tarvolin-Names.txt";
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    if (!in.noScores) WriteAll(scoresPath, in.scores);
    if (!in.noNames) WriteAll(namesPath, in.names);

    testing::LoggingHost host;
    host.env["LOGIN"] = in.rawName;
    Model g;
    g.PlayerName = ReadPlayerName(host);
    g.Score = in.score;
    g.LowestSpeed = static_cast<std::int16_t>(in.speed);

    const Table before = ReadTable(in.noScores ? "" : in.scores, in.noNames ? "" : in.names);
    const ScoreSave saved = MergeHighScore(g, Folder().string());
    Require(saved.entered == g.ScoresChanged, "the save reported a change it did not make");
    Require(!saved.error, "a save into a writable folder failed: " + saved.error.message());
    const Table after = TableOf(g);
    CheckMerge(before, after, g.ScoresChanged, g.Score, g.PlayerName, in.speed);

    const std::string scores = ReadAll(scoresPath), names = ReadAll(namesPath);
    Require(fs::exists(scoresPath) && fs::exists(namesPath), "a missing file was not created");
    if (g.ScoresChanged) {
        CheckWritten(after, scores, names);
    } else {
        Require(scores == (in.noScores ? "" : in.scores) && names == (in.noNames ? "" : in.names),
                "a save that changed nothing rewrote a file");
    }
    Require(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()) == 2,
            "the save left files behind");

    // Saving the same game again finds its score already in place.
    MergeHighScore(g, Folder().string());
    Require(!g.ScoresChanged, "a second save of the same score changed the table");
    Require(ReadAll(scoresPath) == scores && ReadAll(namesPath) == names,
            "a second save of the same score rewrote a file");
    fs::remove_all(Folder(), ec);
    return 0;
}
