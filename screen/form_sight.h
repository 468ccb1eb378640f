// The form's sight through the navigation core: its time reduced, then worked from the almanac
// to its line of position, the result kept in the state as the core gave it.
//
// Angles are degrees (latitude and declination positive north, longitude positive west).
#pragma once

#include <string_view>

#include "nav/corrections.h"
#include "nav/sight.h"
#include "nav/time_reduction.h"
#include "screen/state.h"

namespace screens {

using nav::kCablesPerMile;
using nav::kDipPerRootMetre;
using nav::kEarthPerMoonRadius;
using nav::kHorizonPerRootMetre;
using nav::kMetresPerKilometre;
using nav::kMetresPerMile;
using nav::kMetresPerMileForKilometres;
using nav::kRefractionScale;
using nav::MoonSemiDiameter;
using nav::ZoneOfLongitude;

// Seconds that the beyond-horizon warning stays up before the computation ends (Wwarn).
inline constexpr double kHorizonWarningSeconds = 4.0;

// Reduces the form's watch time (nav::TimeReduction of the watch reading and local date).
// Changes: time, the zone time, zone description and Greenwich instant of the sight.
void TimeReduction(Program& p);

// Corrects the form's sextant altitude (nav::CorrectAltitude) with the almanac values of the
// result.
// Returns: true with result.corrections set; false when the shore line lies beyond the visible
//   horizon, after the warning (row 3 blinking, both cues, the row-7 slot blanked, a pause of
//   kHorizonWarningSeconds on the clock), and then the corrections are left as they were.
bool CorrectAltitude(Program& p);

// Works the time-reduced sight to its observed altitude: the almanac values of the body, the
// hour-circle angles and the corrections to Ho.
// Returns: false when the shore line lies beyond the visible horizon (CorrectAltitude).
// Notes:
//  1. The form's computation and the command line's sights both come to the same core, so
//     that a sight typed into the form and the same sight in a sight book give the same
//     figures.
bool WorkToObservedAltitude(Program& p);

// Reduces the form's sight (nav::ReduceSight): result.reduction, from the DR position or the
// assumed position that the method text names, with the result's GHA, declination and Ho;
// and result.polaris, the latitude by Polaris at the DR longitude for a sight of that star.
void ReduceSight(Program& p);

// The hemisphere texts of the result: only a negative value is east or south, so that a
// longitude or latitude of 0 takes the west or north text.
std::string_view LongitudeSide(const nav::Reduction& r);
std::string_view LatitudeSide(const nav::Reduction& r);
std::string_view DeclinationSide(const almanac::AlmanacValues& v);

// Clears the almanac values that a new sight must not inherit (SHA and HP).
void ClearSightValues(Program& p);

}  // namespace screens
