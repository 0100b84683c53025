#include "scores/journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvolin {

namespace {

constexpr std::string_view kMarkerHead = "TARVOLIN-COMMIT 1";
constexpr std::string_view kMarkerName = "Tarvolin-Commit";
constexpr std::string_view kNewEnd = ".new";
// How often a copy without the lock reads the table before it gives up on reading it whole.
constexpr int kReadAttempts = 3;

std::string MarkerPath(const std::string& folder) {
    return folder + "/" + std::string(kMarkerName);
}

std::string NewFilePath(const std::string& target) {
    return target + std::string(kNewEnd);
}

// The folders a marker may stand in: the table's home, and before it the scores folder where
// that differs (the links lead elsewhere), where older versions kept it.
std::vector<std::string> MarkerFolders(const TablePlace& table) {
    if (table.folder == table.home) return {table.home};
    return {table.folder, table.home};
}

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(std::uint64_t v) {
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4)
        s[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 15];
    return s;
}

// The marker: its head and the two targets, each ended by a NUL (a path may hold any other
// byte), then the checksum of all that and a line feed. A target in the marker's own folder is
// named by its name alone, so that a folder moved after a crash still finishes its commit; one
// elsewhere (where a link leads) by its full path.
std::string MarkerBytes(const std::string& folder, const std::array<std::string, 2>& targets) {
    std::string body(kMarkerHead);
    body += '\0';
    for (const std::string& t : targets) body += (FolderOf(t) == folder ? NameOf(t) : t) + '\0';
    return body + Hex(Checksum(body)) + '\n';
}

// The targets a marker in `folder` names; nothing when the marker is not whole.
std::optional<std::array<std::string, 2>> ParseMarker(const std::string& folder,
                                                      std::string_view bytes) {
    if (bytes.size() < 17 || bytes.back() != '\n') return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 17);
    if (Hex(Checksum(body)) != bytes.substr(body.size(), 16)) return std::nullopt;
    std::vector<std::string> parts;
    for (std::size_t at = 0, nul; (nul = body.find('\0', at)) != std::string_view::npos;
         at = nul + 1) {
        parts.emplace_back(body.substr(at, nul - at));
    }
    if (parts.size() != 3 || parts[0] != kMarkerHead || parts[1].empty() || parts[2].empty() ||
        body.back() != '\0') {
        return std::nullopt;
    }
    for (std::string* t : {&parts[1], &parts[2]}) {
        if (t->find('/') == std::string::npos) *t = folder + "/" + *t;
    }
    return std::array<std::string, 2>{parts[1], parts[2]};
}

struct Marker {
    FileBytes file;
    std::optional<std::array<std::string, 2>> targets; // when the marker is whole
};

Marker ReadMarker(const std::string& folder) {
    Marker m{ReadFileBytes(MarkerPath(folder), 1 << 16), std::nullopt};
    if (!m.file.missing && !m.file.error) m.targets = ParseMarker(folder, m.file.bytes);
    return m;
}

// Flushes each distinct folder of the paths.
std::error_code SyncFoldersOf(const std::vector<std::string>& paths) {
    std::vector<std::string> done;
    for (const std::string& p : paths) {
        const std::string folder = FolderOf(p);
        if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
        done.push_back(folder);
        if (std::error_code e = SyncFolder(folder)) return e;
    }
    return {};
}

void RemoveAll(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) RemoveFile(p);
}

// Earlier versions replaced each file through a hidden temporary file beside it,
// ".Tarvolin-Scores.txt.tmp-PID-N", which a save cut short left behind for good.
// Each folder is listed once, however many of the two files live in it.
void RemoveOldTemporaries(const TablePlace& table) {
    std::map<std::string, std::vector<std::string>> prefixes; // by folder
    for (const std::string& target : table.targets) {
        prefixes[FolderOf(target)].push_back("." + NameOf(target) + ".tmp-");
    }
    for (const auto& [dir, starts] : prefixes) {
        for (const std::string& name : FolderNames(dir)) {
            if (std::any_of(starts.begin(), starts.end(),
                            [&](const auto& s) { return name.starts_with(s); }))
                RemoveFile(dir + "/" + name);
        }
    }
}

// One reading of both files, each held open until it is checked: whole when nothing the reading
// depends on (the marker, the files read) changed from before the first read to after the last.
// Since a commit renames only while its marker stands, and every file it puts in place is a new
// one, both files were then, together, what one commit left.
ScoreFiles ReadOnce(const TablePlace& table) {
    const HeldFile marker(MarkerPath(table.home), 1 << 16);
    std::optional<std::array<std::string, 2>> targets;
    if (!marker.read().missing && !marker.read().error)
        targets = ParseMarker(table.home, marker.read().bytes);
    std::array<std::optional<HeldFile>, 2> held;
    for (std::size_t i = 0; i < 2; ++i) {
        if (targets) {
            held[i].emplace(NewFilePath((*targets)[i]));
            if (!held[i]->read().missing) continue;
        }
        held[i].emplace(table.paths[i]);
    }
    struct stat st;
    const bool olderMarker =
        table.folder != table.home &&
        !(::stat(MarkerPath(table.folder).c_str(), &st) != 0 && errno == ENOENT);
    const bool whole =
        !olderMarker && marker.Unchanged() && held[0]->Unchanged() && held[1]->Unchanged();
    return {table.paths[0], table.paths[1], held[0]->Take(), held[1]->Take(), whole};
}

} // namespace

ScoreFiles ReadScoreFiles(const TablePlace& table) {
    CreateIfMissing(table.paths[0]);
    CreateIfMissing(table.paths[1]);
    ScoreFiles files;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        files = ReadOnce(table);
        if (files.whole) break;
    }
    return files;
}

CommitFault CommitScoreFiles(const TablePlace& table, std::string_view scoreBytes,
                             std::string_view nameBytes) {
    const std::array<std::string_view, 2> bytes = {scoreBytes, nameBytes};
    const auto& targets = table.targets;
    std::vector<std::string> news;

    // Each file must be one this program may replace: a read-only file, or something other
    // than a file in its place, stops the commit before anything is written.
    std::array<std::optional<mode_t>, 2> modes;
    for (std::size_t i = 0; i < 2; ++i) {
        struct stat st;
        if (::stat(targets[i].c_str(), &st) != 0) continue; // missing: made anew
        if (!S_ISREG(st.st_mode)) {
            return {NotARegularFile(st.st_mode), table.paths[i]};
        }
        if (::access(targets[i].c_str(), W_OK) != 0) {
            return {{errno, std::generic_category()}, table.paths[i]};
        }
        modes[i] = st.st_mode & 07777;
    }

    // The new files, whole on the disk.
    for (std::size_t i = 0; i < 2; ++i) {
        news.push_back(NewFilePath(targets[i]));
        if (std::error_code e =
                WriteNewFile(news[i], bytes[i], modes[i].value_or(0666), modes[i].has_value())) {
            RemoveAll(news);
            return {e, {}};
        }
    }
    const std::string marker = MarkerPath(table.home);
    if (std::error_code e = SyncFoldersOf(news)) {
        RemoveAll(news);
        return {e, {}};
    }
    // The marker: from the moment it is on the disk the commit is decided.
    if (std::error_code e = WriteNewFile(marker, MarkerBytes(table.home, targets), 0666, false)) {
        RemoveAll(news);
        return {e, {}};
    }
    // Until the first rename the old table still stands whole, and a fault keeps it: the marker
    // goes, then the new files (new files without a marker are discarded, never half used). A
    // marker that cannot be removed has decided the commit, which the next holder of the lock
    // then finishes; after the first rename only going on is whole.
    auto undo = [&](std::error_code e) -> CommitFault {
        if (RemoveFile(marker)) return {e, {}, true};
        RemoveAll(news);
        return {e, {}};
    };
    if (std::error_code e = SyncFolder(table.home)) return undo(e);
    for (std::size_t i = 0; i < 2; ++i) {
        if (std::error_code e = RenameFile(news[i], targets[i])) {
            return i == 0 ? undo(e) : CommitFault{e, {}, true};
        }
    }
    // The renames are durable once their folders are flushed; until then the marker stays, so
    // that a power cut in between still ends in the new table.
    if (std::error_code e = SyncFoldersOf({targets[0], targets[1]})) return {e, {}, true};
    // A marker that cannot be removed names renames already made: harmless, and the next
    // holder of the lock removes it.
    RemoveFile(marker);
    return {};
}

std::error_code SettleJournal(const TablePlace& table) {
    bool marked = false;
    for (const std::string& folder : MarkerFolders(table)) {
        const Marker marker = ReadMarker(folder);
        if (marker.file.error) return marker.file.error; // cannot tell whether to go on
        if (marker.file.missing) continue;
        if (marker.targets) {
            marked = true;
            const auto& targets = *marker.targets;
            for (const std::string& target : targets) {
                // A new file that is gone was renamed already: no other copy can have removed
                // it, since every copy reaching these files holds this lock to do so.
                std::error_code e = RenameFile(NewFilePath(target), target);
                if (e && e != std::errc::no_such_file_or_directory) return e;
            }
            if (std::error_code e = SyncFoldersOf({targets[0], targets[1]})) return e;
        }
        RemoveFile(MarkerPath(folder)); // whole and finished, or cut short: no commit
    }
    // No whole marker: the commit never began its renames, and the old table stands.
    if (!marked) {
        for (const std::string& target : table.targets) RemoveFile(NewFilePath(target));
    }
    RemoveOldTemporaries(table);
    return {};
}

std::array<std::string, 3> JournalFiles(const TablePlace& table) {
    return {MarkerPath(table.home), NewFilePath(table.targets[0]), NewFilePath(table.targets[1])};
}

bool IsJournalName(std::string_view name) {
    if (name == kMarkerName) return true;
    for (const char* file : {kScoresFile, kNamesFile}) {
        const std::string_view score = file;
        if (name.size() > score.size() && name.starts_with(score) &&
            name.substr(score.size()) == kNewEnd) {
            return true;
        }
        // ".Tarvolin-Scores.txt.tmp-PID-N", as older versions left it.
        if (name.starts_with(".") && name.substr(1).starts_with(score) &&
            name.substr(1 + score.size()).starts_with(".tmp-")) {
            return true;
        }
    }
    return false;
}

} // namespace tarvolin
