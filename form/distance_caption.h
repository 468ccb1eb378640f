// The shore-line distance entry (dip short of the horizon) and the caption entry.
#pragma once

#include "screen/state.h"

namespace screens {

// Allowed distances: units 1 and 2 (nautical miles, kilometres), unit 3 (cables).
inline constexpr double kDistanceMin12 = 0.1, kDistanceMax12 = 5.0;
inline constexpr double kDistanceMin3 = 1.0, kDistanceMax3 = 50.0;
// Heights of eye allowed while a shore-line distance is in force, metres.
inline constexpr double kEyeHeightMin = 1.0, kEyeHeightMax = 60.0;

// The artificial horizon on (the height of eye is kept aside and the shore-line distance
// ends) or off (the height of eye kept aside comes back).
void ArtificialHorizonOn(Program& p);
void ArtificialHorizonOff(Program& p);

void EnterDistance(Program& p);
void ShowDistanceNote(Program& p);
void CheckEyeHeightForDistance(Program& p);
void EnterCaption(Program& p);

}  // namespace screens
