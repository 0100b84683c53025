// The texts of the Help menu's two boxes, the rules and the credits (their handlers are
// mnuRules_Click and mnuAbout_Click in flow/handlers.h). The welcome window shows the same rules.
#pragma once

#include <string>

namespace tarvolin {

extern const std::string kRulesText;
inline constexpr const char* kRulesTitle = "Tarvolin Rules";
extern const std::string kCreditsText;

} // namespace tarvolin
