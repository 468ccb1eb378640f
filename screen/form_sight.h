// The form's sight through the navigation core: its time reduced, then worked by nav::WorkSight
// from the almanac to its line of position, the result kept in the state as the core gave it.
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

// Works the form's sight through the navigation core (nav::WorkSight) from the Greenwich
// instant of its last time reduction, and acts on what stops it.
// Returns: the work's obstacle.
//   None            result is the work: almanac values, hour-circle angles, corrections to
//                   Ho, the reduction from the DR or the assumed position that the method
//                   names, and for Polaris the latitude from it
//   BeyondHorizon   the shore line lies beyond the visible horizon: result takes the
//                   almanac values and the hour-circle angles, its corrections and line are
//                   left as they were, after the warning (row 3 blinking, both cues, the row-7
//                   slot blanked, a pause of kHorizonWarningSeconds on the clock)
//   OutsideAlmanac  the tables do not hold the body at the sight's date: nothing is taken,
//                   and the date is marked refused with the years the tables carry
// Notes:
//  1. The form and the sight-book commands both come to nav::WorkSight, so that a sight
//     typed into the form and the same sight in a sight book give the same figures.
//  2. The entries admit only carried years and bodies of the catalogue, so a sight typed
//     into the form is always served; a state set otherwise is refused rather than worked
//     from the low-precision values that the tables give outside their span.
nav::Obstacle WorkFormSight(Program& p);

// The hemisphere texts of the result: only a negative value is east or south, so that a
// longitude or latitude of 0 takes the west or north text.
std::string_view LongitudeSide(const nav::Reduction& r);
std::string_view LatitudeSide(const nav::Reduction& r);
std::string_view DeclinationSide(const almanac::AlmanacValues& v);

// Clears the almanac values that a new sight must not inherit (SHA and HP).
void ClearSightValues(Program& p);

}  // namespace screens
