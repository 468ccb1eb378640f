// The shore-line distance entry (dip short of the horizon) and the height of eye it admits.
#pragma once

#include "screen/horizon.h"
#include "screen/state.h"

namespace screens {

void EnterDistance(Program& p);
void CheckEyeHeightForDistance(Program& p);

}  // namespace screens
