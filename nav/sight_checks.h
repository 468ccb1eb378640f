// The checks that tell the navigator a sight may hold a blunder: a body below the horizon,
// an intercept too large for a sound DR, an altitude too low for a sure refraction.
#pragma once

#include <string>

#include "nav/sight.h"

namespace nav {

// Limits of the checks.
inline constexpr double kInterceptMostMinutes = 60.0;  // an intercept beyond 60' (60 nmi)
inline constexpr double kLowAltitudeDegrees = 5.0;     // Ha below 5 degrees

// What the checks found of one sight.
//   belowHorizon       Hc below 0: the body is under the horizon at the position used
//   largeIntercept     the intercept's size exceeds kInterceptMostMinutes
//   lowAltitude        the apparent altitude Ha lies below kLowAltitudeDegrees
struct SightChecks {
  bool belowHorizon = false, largeIntercept = false, lowAltitude = false;
  bool Any() const { return belowHorizon || largeIntercept || lowAltitude; }
};

// Checks a worked sight for the signs of a blunder.
// Given: c, the corrections (Ha, degrees); r, the reduction (Hc, degrees; intercept, minutes).
// Returns: the checks that failed.
// Notes:
//  1. An intercept above 60' means a DR wrong by more than 60 nmi or a misread sight (a
//     degree slipped in Hs gives 60'); a plotted line so far off is no line to trust.
//  2. Below 5 degrees the refraction changes by several minutes with the air's temperature
//     and pressure and with the bending of the lowest layer, so that Ho is uncertain by more
//     than the reduction's 0.1'.
//  3. Hc below 0 is the mark the result screen already gives beside Hc: the body cannot be
//     seen from the position used.
SightChecks CheckSight(const Corrections& c, const Reduction& r);

// The checks as the words of the command line's warning column: each failed check named,
// parted by "; " ("body below the horizon; intercept over 60'"); empty when none failed.
std::string SightWarningText(const SightChecks& checks);
// The same words written into text (emptied first), whose buffer a long book reuses.
void WriteSightWarningText(const SightChecks& checks, std::string& text);

}  // namespace nav
