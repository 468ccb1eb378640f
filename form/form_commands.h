// The form's command prompt on row 7 and the hand-off to the computation.
#pragma once

#include "screen/state.h"

namespace screens {

// The prompt after the distance note and the help line.
Place FormPromptFull(Program& p);
// The prompt alone.
Place FormPromptShort(Program& p);

}  // namespace screens
