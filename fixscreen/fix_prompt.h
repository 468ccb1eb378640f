// The prompt under the fix screen, and what each of its words does.
#pragma once

#include "screen/state.h"

namespace screens {

// The prompt under the fix screen on row 23; returns where the program goes next.
Place FixPrompt(Program& p);

}  // namespace screens
