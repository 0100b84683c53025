#include "scores/save.h"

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
CommitFault Commit(const TablePlace& place, Columns table) {
    std::string scores, names;
    for (int k = 1; k <= kSlots; ++k) {
        scores += ScoreLine(table.scores[k]);
        names += NameLine(table.names[k]);
    }
    return CommitScoreFiles(place, scores, names);
}

// A save that left the files as they were, and why.
ScoreSave NotSaved(std::error_code error, std::string file = {},
                   ScoreSave::FileFault fileFault = ScoreSave::FileFault::None) {
    ScoreSave s;
    s.outcome = ScoreSave::Outcome::NotSaved;
    s.error = error;
    s.file = std::move(file);
    s.fileFault = fileFault;
    return s;
}

// What a commit's fault means for the save.
ScoreSave Committed(const CommitFault& fault) {
    if (!fault.error) return {};
    ScoreSave s = NotSaved(fault.error, fault.file,
                           fault.file.empty() ? ScoreSave::FileFault::None
                                              : ScoreSave::FileFault::CannotReplace);
    if (fault.decided) s.outcome = ScoreSave::Outcome::Unfinished;
    return s;
}

ScoreSave Entered(ScoreSave s, bool entered) {
    s.entered = entered;
    return s;
}

// The entries waiting for the lock: in the table's home, and where the home is elsewhere, those
// an older version left in the scores folder. In the order the games ended.
std::vector<PendingEntry> WaitingEntries(const TablePlace& place) {
    std::vector<PendingEntry> entries = ReadPendingEntries(place.home);
    if (place.folder != place.home) {
        std::vector<PendingEntry> older = ReadPendingEntries(place.folder);
        entries.insert(entries.end(), older.begin(), older.end());
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.key < b.key; });
    }
    return entries;
}

// What the holder of the lock finds, once a commit that was cut short is settled.
struct Turn {
    ScoreFiles files;
    std::vector<PendingEntry> waiting;
    // Why the table must not be written: a commit that could not be finished, or a score file
    // that exists but could not be read, whose entries the new table would lose.
    ScoreSave blocked;
};

Turn TakeTurn(const TablePlace& place) {
    Turn t;
    if (std::error_code e = SettleJournal(place)) t.blocked = NotSaved(e);
    t.waiting = WaitingEntries(place);
    t.files = ReadScoreFiles(place);
    for (const auto& [path, file] : {std::pair{&t.files.scoresPath, &t.files.scores},
                                     std::pair{&t.files.namesPath, &t.files.names}}) {
        if (!t.blocked.error && file->error)
            t.blocked = NotSaved(file->error, *path, ScoreSave::FileFault::CannotRead);
    }
    return t;
}

} // namespace

ScoreSave MergeHighScore(Model& m, const std::string& folder, std::chrono::milliseconds lockWait) {
    // The game ended now: its entry takes its place among the waiting ones by this key.
    PendingEntry own{NewEntryKey(), m.LowestSpeed, m.Score, m.PlayerName, {}};
    const TablePlace place = LocateTable(folder);
    const Columns table{m.HighScores, m.HighScoreNames};
    m.ScoresChanged = false;
    if (place.error) {
        // Where the files really are is unknown, so nothing is written, not even a waiting
        // entry (its folder is unknown too): the score is merged in memory to tell whether it
        // entered, and the save says it was not saved.
        ReadSlots(ReadScoreFiles(place), table);
        if (const SpeedBlock* block = BlockForSpeed(m.LowestSpeed)) {
            CalculateHighScores(m, block->firstSlot, block->lastSlot);
        }
        return Entered(NotSaved(place.error), m.ScoresChanged);
    }
    const FolderLock lock(place, lockWait);

    if (lock.Status() == FolderLock::Busy) {
        // Another copy holds the table. The merge is made in memory on the table as the last
        // commit left it; an entry that enters it waits in the folder for the next holder of the
        // lock. So does one that might enter: where a file could not be read, or the table could
        // not be read whole (the holder's commit moved on meanwhile), what it holds is unknown.
        const ScoreFiles files = ReadScoreFiles(place);
        ReadSlots(files, table);
        if (const SpeedBlock* block = BlockForSpeed(m.LowestSpeed)) {
            CalculateHighScores(m, block->firstSlot, block->lastSlot);
        }
        if (!m.ScoresChanged && files.whole && !files.scores.error && !files.names.error) return {};
        const std::error_code error = WritePendingEntry(place.home, own);
        return Entered(error ? NotSaved(error) : ScoreSave(), m.ScoresChanged);
    }

    // Held, or a file system that keeps no locks: no other copy can hold the folder there either,
    // so the save goes on unlocked rather than leave every score waiting.
    Turn t = TakeTurn(place);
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
        if (t.blocked.error) return Entered(t.blocked, m.ScoresChanged);
        const CommitFault fault = Commit(place, table);
        // The entries that waited wait on until their commit is whole on the disk; merged again,
        // they change nothing (below).
        if (!fault.error) RemovePendingEntries(t.waiting);
        return Entered(Committed(fault), m.ScoresChanged);
    }
    // A crash before the entries' files are gone merges them again at the next turn, which
    // changes nothing: an entry in the table is the player's own entry there or stands above the
    // block's last, and a merge never lowers either, so the entry beats neither a second time.
    if (!t.blocked.error) RemovePendingEntries(t.waiting);
    return Entered({}, m.ScoresChanged);
}

TableShown ReadHighScoreFiles(const std::string& folder, std::chrono::milliseconds lockWait) {
    const TablePlace place = LocateTable(folder);
    // Where the files really are unknown, the board only shows them: the entries that may wait
    // there wait on.
    if (place.error) return {ReadScoreFiles(place), {}};
    const FolderLock lock(place, lockWait);
    if (lock.Status() == FolderLock::Busy) return {ReadScoreFiles(place), {}};
    Turn t = TakeTurn(place);
    if (t.waiting.empty()) return {std::move(t.files), {}};
    // The entries wait on, to be merged by a later turn; the board says once that they could not
    // be written.
    if (t.blocked.error) return {std::move(t.files), t.blocked};

    // The waiting entries go into the files through a table of the board's own.
    ScoreColumn scores{};
    NameColumn names{};
    const Columns table{scores, names};
    ReadSlots(t.files, table);
    bool changed = false;
    for (const PendingEntry& e : t.waiting) changed |= MergeEntry(table, e);
    const ScoreSave merge = changed ? Committed(Commit(place, table)) : ScoreSave();
    if (merge.outcome == ScoreSave::Outcome::NotSaved) return {std::move(t.files), merge};
    if (!merge.error) RemovePendingEntries(t.waiting);
    // A commit left unfinished is decided: the entries are in the table every reader reads, and
    // the next turn finishes it, so nothing is lost and nothing needs telling.
    return {changed ? ReadScoreFiles(place) : std::move(t.files), {}};
}

} // namespace tarvolin
