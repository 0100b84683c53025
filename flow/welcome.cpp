// The welcome window's credit labels and keys.
#include "flow/welcome.h"

#include "model/keys.h"

namespace tarvolin {

const std::string kIntroByline = "by Design, Code, Pictures + Tests";
const std::string kIntroEditedBy = "Edited by the team.";

IntroKey IntroKeyDown(int KeyCode, int Shift) {
    if (Shift != key::Ctrl) return IntroKey::None;
    if (KeyCode == key::R) return IntroKey::Rules;
    if (KeyCode == key::X) return IntroKey::Exit;
    return IntroKey::None;
}

} // namespace tarvolin
