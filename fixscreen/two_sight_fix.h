// The two-sight running fix on the screen: storing the first sight, the fix (nav/running_fix.h)
// and the fix box.
//
// Angles are degrees; latitude and declination positive north, longitude and GHA positive
// west.
#pragma once

#include "screen/state.h"

namespace screens {

// The refusals and the failure that the fix box shows.
enum class FixMessage { BelowHorizon, NoIntersection, NoFirstSight, SameSight, MethodMismatch };

void StoreSight(Program& p);
void OpenFixBox(Program& p);
void ShowFixMessage(Program& p, FixMessage message);
// Computes the fix: the fix screen and its prompt, or the no-intersection box and the short
// result prompt.
Place ComputeFix(Program& p);

// The store-sight and fix words of the result prompt, with their refusals.
Place StoreSightWord(Program& p);
Place FixWord(Program& p);

}  // namespace screens
