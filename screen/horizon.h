// The horizon a sight is taken against: the sea horizon, a shore line short of it (its
// ranges: nav/sight_ranges.h), or an artificial horizon; and the shore line's note.
#pragma once

#include "screen/state.h"

namespace screens {

// The artificial horizon on (the height of eye is kept aside and the shore-line distance
// ends) or off (the height of eye kept aside comes back).
void ArtificialHorizonOn(Program& p);
void ArtificialHorizonOff(Program& p);

// The height of eye put aside by the artificial horizon, back in force and then forgotten
// (0 means none is put aside).
void RestoreSavedEyeHeight(State& s);

// A shore-line distance in force: the artificial horizon, which excludes it, is cancelled and
// a height of eye it put aside comes back.
void CancelHorizonForDistance(State& s);

// The reminder on row 24 that a shore-line distance is in force (not in the concise mode).
void ShowDistanceNote(Program& p);

}  // namespace screens
