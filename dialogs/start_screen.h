// The start screen: options set with command words before the first form.
#pragma once

#include "screen/state.h"

namespace screens {

// The start screen; draw false goes straight to its prompt on the screen as it stands.
// Returns: the first form (Enter alone or the almanac-year word), the start screen again
//   (an option word, or a layout word that redraws it), a restart, or the end.
Place RunStartScreen(Program& p, bool draw);

}  // namespace screens
