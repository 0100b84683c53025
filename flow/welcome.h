// The welcome window (frmIntro): its keys. Its credit labels and the rules box it opens are
// texts of model/texts.h.
#pragma once

namespace tarvolin {

// The welcome window's keys: Ctrl+R shows the rules, Ctrl+X ends the program (Ctrl alone).
enum class IntroKey { None, Rules, Exit };
IntroKey IntroKeyDown(int KeyCode, int Shift);

} // namespace tarvolin
