// A turn at the table: what a save, and the board, do with the scores folder. Every change to
// the folder's files is made holding its lock, by whoever holds it; a save that cannot have the
// lock in time leaves its entry waiting instead.
#include <algorithm>

#include "scores/files.h"
#include "scores/pending.h"
#include "scores/record.h"
#include "scores/store.h"

namespace tarvolin {

namespace {

// The table's two columns, slots 1 to kSlots: the model's own, or a scratch table of the board's.
struct Columns {
    ScoreColumn& scores;
    NameColumn& names;
};

// The slots as the files give them; a slot whose read fails (a short or missing file) keeps the
// value it had.
void ReadSlots(const ScoreFiles& files, Columns table) {
    FieldReader scores(files.scores.bytes), names(files.names.bytes);
    for (int k = 1; k <= kSlots; ++k) {
        if (auto f = scores.Next()) table.scores[k] = ScoreValue(*f);
        if (auto f = names.Next()) table.names[k] = CutName(f->text);
    }
}

bool MergeEntry(Columns table, const PendingEntry& e) {
    const SpeedBlock* block = BlockForSpeed(e.speed);
    return block && MergeIntoBlock(table.scores, table.names, block->firstSlot, block->lastSlot,
                                   e.score, e.name);
}

// Both files as the store writes them: every slot, so each holds exactly kSlots lines.
CommitFault Commit(const std::string& folder, Columns table) {
    std::string scores, names;
    for (int k = 1; k <= kSlots; ++k) {
        scores += ScoreLine(table.scores[k]);
        names += NameLine(table.names[k]);
    }
    return CommitScoreFiles(folder, scores, names);
}

// What the holder of the lock finds, once a commit that was cut short is settled.
struct Turn {
    ScoreFiles files;
    std::vector<PendingEntry> waiting;
    // Why the table must not be written: a commit that could not be finished, or a score file
    // that exists but could not be read, whose entries the new table would lose.
    ScoreSave blocked;
};

Turn TakeTurn(const std::string& folder) {
    Turn t;
    t.blocked.error = SettleJournal(folder);
    t.waiting = ReadPendingEntries(folder);
    t.files = ReadScoreFiles(folder);
    for (const auto& [path, file] : {std::pair{&t.files.scoresPath, &t.files.scores},
                                     std::pair{&t.files.namesPath, &t.files.names}}) {
        if (!t.blocked.error && file->error) t.blocked = {false, file->error, *path, true};
    }
    return t;
}

} // namespace

ScoreSave MergeHighScore(Model& m, const std::string& folder, std::chrono::milliseconds lockWait) {
    // The game ended now: its entry takes its place among the waiting ones by this key.
    PendingEntry own{NewEntryKey(), m.LowestSpeed, m.Score, m.PlayerName, {}};
    const FolderLock lock(folder, lockWait);
    const Columns table{m.HighScores, m.HighScoreNames};
    m.ScoresChanged = false;

    if (lock.Status() == FolderLock::Busy) {
        // Another copy holds the folder. The merge is made in memory on the table as the last
        // commit left it; an entry that enters it (or might, where a file could not be read)
        // waits in the folder for the next holder of the lock.
        const ScoreFiles files = ReadScoreFiles(folder);
        ReadSlots(files, table);
        if (const SpeedBlock* block = BlockForSpeed(m.LowestSpeed)) {
            CalculateHighScores(m, block->firstSlot, block->lastSlot);
        }
        if (!m.ScoresChanged && !files.scores.error && !files.names.error) return {};
        return {m.ScoresChanged, WritePendingEntry(folder, own), {}, false};
    }

    // Held, or a file system that keeps no locks: no other copy can hold the folder there either,
    // so the save goes on unlocked rather than leave every score waiting.
    Turn t = TakeTurn(folder);
    ReadSlots(t.files, table);
    // The waiting entries and this game's, in the order the games ended.
    std::vector<PendingEntry> entries = t.waiting;
    entries.insert(std::upper_bound(entries.begin(), entries.end(), own,
                                    [](const auto& a, const auto& b) { return a.key < b.key; }),
                   own);
    bool changed = false;
    for (const PendingEntry& e : entries) {
        if (!e.path.empty()) {
            changed |= MergeEntry(table, e);
        } else if (const SpeedBlock* block = BlockForSpeed(m.LowestSpeed)) {
            CalculateHighScores(m, block->firstSlot, block->lastSlot);
            changed |= m.ScoresChanged;
        }
    }
    if (changed) {
        if (t.blocked.error)
            return {m.ScoresChanged, t.blocked.error, t.blocked.file, t.blocked.unreadable};
        const CommitFault fault = Commit(folder, table);
        if (fault.error) return {m.ScoresChanged, fault.error, fault.file, false};
    }
    // A crash before the entries' files are gone merges them again at the next turn, which
    // changes nothing: an entry in the table is the player's own entry there or stands above the
    // block's last, and a merge never lowers either, so the entry beats neither a second time.
    if (!t.blocked.error) RemovePendingEntries(t.waiting);
    return {m.ScoresChanged, {}, {}, false};
}

ScoreFiles ReadHighScoreFiles(const std::string& folder, std::chrono::milliseconds lockWait) {
    const FolderLock lock(folder, lockWait);
    if (lock.Status() == FolderLock::Busy) return ReadScoreFiles(folder);
    Turn t = TakeTurn(folder);
    if (t.waiting.empty() || t.blocked.error) return t.files;

    // The waiting entries go into the files through a table of the board's own.
    ScoreColumn scores{};
    NameColumn names{};
    const Columns table{scores, names};
    ReadSlots(t.files, table);
    bool changed = false;
    for (const PendingEntry& e : t.waiting) changed |= MergeEntry(table, e);
    if (changed && Commit(folder, table).error) return t.files;
    RemovePendingEntries(t.waiting);
    return changed ? ReadScoreFiles(folder) : t.files;
}

} // namespace tarvolin
