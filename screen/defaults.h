// The form's stored defaults, the routine that sets them, and the restart word's place.
#pragma once

#include "almanac/ephemeris.h"
#include "screen/state.h"

namespace screens {

// The stored defaults of the form.
inline constexpr double kDefaultLatitude = 46.0 + 10.0 / 60.0;    // 46 10.0 N
inline constexpr double kDefaultLongitude = 16.0 + 20.0 / 60.0;   // 16 20.0 W
inline constexpr double kDefaultPackedTime = 171500;              // 17:15:00 zone time
inline constexpr double kDefaultDateNumber = 1512;                // 15 December
inline constexpr double kDefaultSextantAltitude = 44.0 + 25.2 / 60.0;  // Vega, Ho about 1.5' above Hc
inline constexpr double kDefaultHorizonDistance = 2.0;
inline constexpr const char* kDefaultBody = "VEGA";


// The year in force at start-up: the year chosen on the command line, else today's year
// when the tables carry it, else the carried year nearest to today's.
// Given: chosenYear, the command line's year or 0; calendarYear, today's year.
constexpr int YearInForce(int chosenYear, int calendarYear) {
  return almanac::Carries(chosenYear) ? chosenYear : almanac::NearestCarriedYear(calendarYear);
}

// The form's values at start-up and at every restart, the year in force among them (the
// console's calendar read again); other state is left as it is.
void SetStartupDefaults(Program& p);

// The restart word of every prompt: abandons the screen that is active; the start-up sequence
// runs again (Place::StartUp), with its defaults, and the main cycle follows.
inline Place RestartProgram(Program&) { return Place::StartUp; }

}  // namespace screens
