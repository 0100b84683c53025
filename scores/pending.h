// Entries waiting for the folder's lock. A save that cannot have the lock in time (another copy
// of the game is hung in the middle of its save, or its disk is slow) must neither hang the
// window nor write the table without the lock, which would lose one copy's entry. It leaves its
// entry in a file of its own beside the two score files instead, and the next holder of the lock
// (the next save, or the next board) merges every waiting entry into the table, in the order the
// games ended, and removes their files.
//
// The entries wait in the table's home (files.h), the folder its files really live in, so that
// whichever copy of the game next holds the table's lock merges them. An entry's file is
// "Tarvolin-Pending-KEY.txt", KEY being when its game ended (nanoseconds of
// the system clock, then the process and a count, each of fixed width, so that the names sort
// in that order). It holds three records in the score files' own format: the ball-speed code of
// the block, the score and the name. It is written as "...KEY.part", flushed, then renamed, so
// a holder of the lock only ever sees whole entries; a ".part" file is one whose writer died, or
// is still writing, and the holder removes it: the writer then finds its rename failing and
// writes the entry again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tarvolin {

struct PendingEntry {
    std::string key; // when the game ended: keys sort in the order the games ended
    std::int16_t speed = 0, score = 0;
    std::string name;
    std::string path; // the entry's file; empty for an entry not written to one
};

// A new key for a game that ends now.
std::string NewEntryKey();

// Whether a file of this name is a waiting entry's, whole or in the writing.
bool IsPendingName(std::string_view name);

// Leaves the entry in the folder, whole and flushed to the disk.
std::error_code WritePendingEntry(const std::string& folder, const PendingEntry& entry);

// The entries waiting in the folder, in the order their games ended. A file that holds no entry
// is removed, and so is the file of an entry its writer never finished, and whatever else bears
// an entry's name without being a regular file (a folder, a pipe, a link: the game writes none
// of them), a folder only when it is empty; a file that cannot be read is left for a later
// holder of the lock.
std::vector<PendingEntry> ReadPendingEntries(const std::string& folder);

// Removes the entries' files once the table holds them.
void RemovePendingEntries(const std::vector<PendingEntry>& entries);

} // namespace tarvolin
