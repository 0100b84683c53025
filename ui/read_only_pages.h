// Handing back the pages of the program's read-only data once they have been read.
#pragma once

namespace tarvolin::ui {

// Drops from the game's resident memory the pages of the read-only data segment that holds
// `inside` (the segment of the program or library that has no write or execute permission).
// Nothing there is ever written, so the bytes stay exactly as they were: the next read maps the
// page again from the system's page cache. Does nothing for an address in any other segment.
// Returns the number of bytes handed back.
long HandBackReadOnlyPages(const void* inside);

} // namespace tarvolin::ui
