#include "flow/handlers.h"

namespace tarvolin {

// The high scores are not built yet: the board stands empty until it lands.
void mnuHigh_Click(Game&) {}

} // namespace tarvolin
