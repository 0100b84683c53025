// The score files in the browser's storage. The scores folder is a folder of emscripten's file
// system mounted on IndexedDB; the game's own code reads and writes it, journal and all, as it
// does a folder on the disk. Only the folder's lock means something else here. One tab is one
// thread, so a lock taken in the tab would hold nobody off; what must take turns are the tabs.
// So taking the folder's lock (flock) takes the page's Web Lock, which every tab of the page
// asks for by one name, and then loads the folder afresh from IndexedDB, so the merge sees the
// entries other tabs saved; letting it go (closing the locked folder) writes the folder back to
// IndexedDB in one transaction, then lets the next tab in. Two tabs saving at once take turns,
// and neither entry is lost.
//
// When the browser refuses its storage (a private window, a quota reached, a store that cannot
// be opened), the player is told once, in a box, and what IndexedDB holds stays as it was: its
// transaction commits the whole new table or none of it.
#pragma once

#include <functional>
#include <string>

namespace tarvolin::web {

// Puts the page's lock and storage steps into the scores layer's file calls. `tell` is called
// with a reason when the storage refuses to load or keep the table; the page shows it.
void KeepScoresInBrowser(std::function<void(const std::string& reason)> tell);

} // namespace tarvolin::web
