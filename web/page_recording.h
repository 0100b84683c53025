// A game recorded in the page, as the window records one (script/recording.h), into the page's
// own file system: the recording in kRecordingPath and, beside it in kRecordingPath + ".start/",
// the high-score table its first board read, which the replay starts from. When the player asks
// for it the page packs both into one tar file to download (site/page.js): unpacked, it gives the
// recording and its start folder side by side, as `tarvolin --record` leaves them.
#pragma once

#include "model/game.h"
#include "script/recording.h"
#include "script/session.h"

namespace tarvolin::web {

inline constexpr const char* kRecordingPath = "/recording/game.tvr";

class PageRecording {
  public:
    // Records every event of `session` from now on; the table of the first board read is kept.
    void Attach(script::Session& session, Game& g);
    // The final model ends the recording, written out; false when a write failed (why: on
    // standard error, the browser's console).
    bool End(script::Session& session);

  private:
    script::Recording recording_;
    bool startKept_ = false;
};

} // namespace tarvolin::web
