// The caption of the sight: two characters the navigator gives it, shown at (2, 22).
#pragma once

#include "screen/state.h"

namespace screens {

// Reads the caption at (2, 22), unless a worksheet page is current.
void EnterCaption(Program& p);

}  // namespace screens
