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

std::string MarkerPath(const std::string& folder) {
    return folder + "/Tarvolin-Commit";
}

std::string NewFilePath(const std::string& target) {
    return target + ".new";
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
// byte), then the checksum of all that and a line feed. A target in the scores folder is named
// by its name alone, so that a folder moved after a crash still finishes its commit; one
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
void RemoveOldTemporaries(const std::string& folder) {
    std::map<std::string, std::vector<std::string>> prefixes; // by folder
    for (const std::string& path : ScoreFilePaths(folder)) {
        const std::string target = WriteTarget(path);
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

} // namespace

ScoreFiles ReadScoreFiles(const std::string& folder) {
    const auto paths = ScoreFilePaths(folder);
    CreateIfMissing(paths[0]);
    CreateIfMissing(paths[1]);
    const Marker marker = ReadMarker(folder);
    std::array<FileBytes, 2> read;
    for (std::size_t i = 0; i < 2; ++i) {
        if (marker.targets) {
            read[i] = ReadFileBytes(NewFilePath((*marker.targets)[i]));
            if (!read[i].missing) continue;
        }
        read[i] = ReadFileBytes(paths[i]);
    }
    return {paths[0], paths[1], std::move(read[0]), std::move(read[1])};
}

CommitFault CommitScoreFiles(const std::string& folder, std::string_view scoreBytes,
                             std::string_view nameBytes) {
    const auto paths = ScoreFilePaths(folder);
    const std::array<std::string_view, 2> bytes = {scoreBytes, nameBytes};
    std::array<std::string, 2> targets;
    std::vector<std::string> news;

    // Each file must be one this program may replace: a read-only file, or something other
    // than a file in its place, stops the commit before anything is written.
    std::array<std::optional<mode_t>, 2> modes;
    for (std::size_t i = 0; i < 2; ++i) {
        targets[i] = WriteTarget(paths[i]);
        struct stat st;
        if (::stat(targets[i].c_str(), &st) != 0) continue; // missing: made anew
        if (!S_ISREG(st.st_mode)) {
            return {NotARegularFile(st.st_mode), paths[i]};
        }
        if (::access(targets[i].c_str(), W_OK) != 0) {
            return {{errno, std::generic_category()}, paths[i]};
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
    const std::string marker = MarkerPath(folder);
    if (std::error_code e = SyncFoldersOf(news)) {
        RemoveAll(news);
        return {e, {}};
    }
    // The marker: from the moment it is on the disk the commit is decided.
    if (std::error_code e = WriteNewFile(marker, MarkerBytes(folder, targets), 0666, false)) {
        RemoveAll(news);
        return {e, {}};
    }
    if (std::error_code e = SyncFolder(folder)) {
        // The marker first: new files without it are discarded, never half used.
        RemoveFile(marker);
        RemoveAll(news);
        return {e, {}};
    }

    for (std::size_t i = 0; i < 2; ++i) {
        if (std::error_code e = RenameFile(news[i], targets[i])) {
            // Before the first rename the old table still stands whole and is kept: the marker
            // goes, then the new files. After it only going on is whole, which the next holder
            // of the lock does from the marker.
            const bool markerGone = i == 0 && !RemoveFile(marker);
            if (markerGone) RemoveAll(news);
            return {e, {}};
        }
    }
    // The renames are durable once their folders are flushed; until then the marker stays, so
    // that a power cut in between still ends in the new table.
    if (std::error_code e = SyncFoldersOf({targets[0], targets[1]})) return {e, {}};
    // A marker that cannot be removed names renames already made: harmless, and the next
    // holder of the lock removes it.
    RemoveFile(marker);
    return {};
}

std::error_code SettleJournal(const std::string& folder) {
    const Marker marker = ReadMarker(folder);
    if (marker.file.error) return marker.file.error; // cannot tell whether to go on
    if (marker.targets) {
        const auto& targets = *marker.targets;
        for (const std::string& target : targets) {
            // A new file that is gone was renamed already.
            std::error_code e = RenameFile(NewFilePath(target), target);
            if (e && e != std::errc::no_such_file_or_directory) return e;
        }
        if (std::error_code e = SyncFoldersOf({targets[0], targets[1]})) return e;
        RemoveFile(MarkerPath(folder));
    } else {
        // No whole marker: the commit never began its renames, and the old table stands.
        for (const std::string& path : ScoreFilePaths(folder)) {
            RemoveFile(NewFilePath(WriteTarget(path)));
        }
        if (!marker.file.missing) RemoveFile(MarkerPath(folder));
    }
    RemoveOldTemporaries(folder);
    return {};
}

} // namespace tarvolin
