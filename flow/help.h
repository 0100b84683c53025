// The texts of the rules and credits boxes and of the welcome window's credit labels.
#pragma once

#include <string>

namespace tarvolin {

extern const std::string kRulesText;
inline constexpr const char* kRulesTitle = "Tarvolin Rules";
extern const std::string kCreditsText;
extern const std::string kIntroByline;   // the welcome window's authors' credit
extern const std::string kIntroEditedBy; // the welcome window's editor's credit

// The welcome window's keys: Ctrl+R shows the rules, Ctrl+X ends the program (Ctrl alone).
enum class IntroKey { None, Rules, Exit };
IntroKey IntroKeyDown(int KeyCode, int Shift);

} // namespace tarvolin
