#include "scores/pending.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "model/speeds.h"
#include "scores/file_calls.h"
#include "scores/files.h"
#include "scores/record.h"

namespace tarvolin {

namespace {

constexpr std::string_view kPrefix = "Tarvolin-Pending-";
constexpr std::string_view kWhole = ".txt", kPart = ".part";
constexpr int kWriteAttempts = 3;

std::string EntryPath(const std::string& folder, const std::string& key, std::string_view end) {
    return folder + "/" + std::string(kPrefix) + key + std::string(end);
}

// The entry a file holds: a ball speed's code, the score and the name, and nothing more.
std::optional<PendingEntry> ParseEntry(std::string_view bytes) {
    FieldReader reader(bytes);
    auto speed = reader.Next(), score = reader.Next(), name = reader.Next();
    if (!speed || !score || !name || reader.Next()) return std::nullopt;
    const std::optional<double> code = NumberValue(speed->text);
    if (speed->quoted || !code || *code < kBallSpeeds.front().code ||
        *code > kBallSpeeds.back().code || *code != static_cast<int>(*code) || !name->quoted) {
        return std::nullopt;
    }
    PendingEntry e;
    e.speed = static_cast<std::int16_t>(*code);
    e.score = ScoreValue(*score);
    e.name = CutName(name->text);
    return e;
}

} // namespace

bool IsPendingName(std::string_view name) {
    return name.starts_with(kPrefix);
}

std::string NewEntryKey() {
    static unsigned count = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    char key[64];
    std::snprintf(key, sizeof key, "%020lld-%010d-%06u", ns, static_cast<int>(::getpid()),
                  count++ % 1000000);
    return key;
}

std::error_code WritePendingEntry(const std::string& folder, const PendingEntry& entry) {
    const std::string bytes =
        ScoreLine(entry.speed) + ScoreLine(entry.score) + NameLine(entry.name);
    const std::string part = EntryPath(folder, entry.key, kPart);
    std::error_code e;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        if ((e = WriteNewFile(part, bytes, 0666, false))) return e;
        const std::string whole = EntryPath(folder, entry.key, kWhole);
        e = RenameFile(part, whole);
        if (!e) {
            // An entry whose name may not last is taken back, so that a save told it failed
            // did fail; one that cannot be taken back is merged, and the save told it failed.
            if ((e = SyncFolder(folder))) RemoveFile(whole);
            return e;
        }
        // Gone: a holder of the lock took the part file for one whose writer had died.
        if (e != std::errc::no_such_file_or_directory) break;
    }
    RemoveFile(part);
    return e;
}

std::vector<PendingEntry> ReadPendingEntries(const std::string& folder) {
    std::vector<PendingEntry> entries;
    for (const std::string& name : FolderNames(folder)) { // sorted: in the order the games ended
        if (!IsPendingName(name)) continue;
        const std::string path = folder + "/" + name;
        // Looking changes nothing, so it goes straight to the system.
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            if (S_ISDIR(st.st_mode)) {
                Files().rmdir(path.c_str()); // not when it holds anything: that is not ours
            } else {
                RemoveFile(path);
            }
            continue;
        }
        if (name.ends_with(kPart)) RemoveFile(path);
        if (!name.ends_with(kWhole)) continue;
        const FileBytes file = ReadFileBytes(path, 1 << 16);
        if (file.error || file.missing) continue;
        std::optional<PendingEntry> e = ParseEntry(file.bytes);
        if (!e) {
            RemoveFile(path);
            continue;
        }
        e->key = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kWhole.size());
        e->path = path;
        entries.push_back(std::move(*e));
    }
    return entries;
}

void RemovePendingEntries(const std::vector<PendingEntry>& entries) {
    for (const PendingEntry& e : entries) {
        if (!e.path.empty()) RemoveFile(e.path);
    }
}

} // namespace tarvolin
