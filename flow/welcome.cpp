// The welcome window's keys.
#include "flow/welcome.h"

#include "model/keys.h"

namespace tarvolin {

IntroKey IntroKeyDown(int KeyCode, int Shift) {
    // Only a Shift state equal to key::Ctrl counts, so extra modifiers with Ctrl give None.
    if (Shift != key::Ctrl) return IntroKey::None;
    if (KeyCode == key::R) return IntroKey::Rules;
    if (KeyCode == key::X) return IntroKey::Exit;
    return IntroKey::None;
}

} // namespace tarvolin
