// The welcome window (frmIntro): its two credit labels and its keys. The rules box it opens shows
// the Help menu's text (flow/help.h).
#pragma once

#include <string>

namespace tarvolin {

extern const std::string kIntroByline;   // the authors' credit
extern const std::string kIntroEditedBy; // the editor's credit

// The welcome window's keys: Ctrl+R shows the rules, Ctrl+X ends the program (Ctrl alone).
enum class IntroKey { None, Rules, Exit };
IntroKey IntroKeyDown(int KeyCode, int Shift);

} // namespace tarvolin
