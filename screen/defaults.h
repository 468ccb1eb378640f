// The form's stored defaults, the routine that sets them, and the restart word's place.
#pragma once

#include "almanac/ephemeris.h"
#include "screen/state.h"

namespace screens {

// The stored defaults of the form.
inline constexpr double kAlmanacYear = almanac::kAlmanacYear;  // the year of the tables
inline constexpr double kDefaultLatitude = 46.0 + 10.0 / 60.0;    // 46 10.0 N
inline constexpr double kDefaultLongitude = 16.0 + 20.0 / 60.0;   // 16 20.0 W
inline constexpr double kDefaultPackedTime = 171500;              // 17:15:00 zone time
inline constexpr double kDefaultDateNumber = 1512;                // 15 December
inline constexpr double kDefaultSextantAltitude = 44.0 + 25.2 / 60.0;  // Vega, Ho about 1.5' above Hc
inline constexpr double kDefaultHorizonDistance = 2.0;
inline constexpr const char* kDefaultBody = "VEGA";


// The form's values at start-up and at every restart; other state is left as it is.
void SetStartupDefaults(Program& p);

// The restart word of every prompt: abandons the screen that is active; the start-up sequence
// runs again (Place::StartUp), with its defaults, and the main cycle follows.
inline Place RestartProgram(Program&) { return Place::StartUp; }

}  // namespace screens
