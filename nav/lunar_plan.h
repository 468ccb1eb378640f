// The lunar distances a navigator could take at an instant, for the twilight plan: the
// bodies far enough from the Moon and high enough with it, whose distance changes fast.
#pragma once

#include <cstddef>
#include <vector>

#include "almanac/body.h"

namespace nav {

// The most lunars listed at one instant.
inline constexpr std::size_t kMostLunarsListed = 8;

// One lunar that can be taken (degrees; minutes of arc per minute of time).
//   body            the Sun, a planet or a star
//   distance        the centres' apparent distance (what the sextant is set to, less limbs)
//   rate            the geocentric distance's change, positive while it opens
//   moonAltitude, bodyAltitude  apparent, of the centres
struct LunarChoice {
  almanac::Body body = almanac::kAriesBody;
  double distance = 0, rate = 0, moonAltitude = 0, bodyAltitude = 0;
};

// The lunars that can be taken at an instant, best first.
// Given: utSeconds, UT, seconds from 1970; latitude, longitudeWest, degrees; byDay, the sky
//   is light: only the Sun and Venus at kVenusDaylightMagnitude or brighter are tried.
// Returns: false when the almanac does not serve the instant; else true with moonAltitude,
//   the Moon's apparent altitude (degrees), and the lunars:
//   the bodies 15 to 120 degrees from the Moon (kLunarLeastDistance to
//   kLunarGreatestDistance), the Moon and the body both above 10 degrees, the rate 0.2' a
//   minute or more; the fastest first, at most kMostLunarsListed.
// Notes:
//  1. Places from the forward model (SkyDistanceAt's, to the bit) in the standard air; the
//     rate from the geocentric distance a minute apart. The Moon's places are worked once;
//     a body whose almanac place lies more than 2 degrees outside the band of distance, or
//     more than 1 degree below 10 degrees, cannot qualify and is not worked further.
//  2. The faster the distance changes, the less time a tenth of a minute of error costs,
//     so a fast lunar is the better one.
bool LunarsAt(double utSeconds, double latitude, double longitudeWest, bool byDay, std::vector<LunarChoice>& lunars,
              double& moonAltitude);

// The daylight instant for the lunars of the day: when the Moon stands highest with the Sun
// above 10 degrees.
// Given: sunrise, sunset, UT seconds of the day's; latitude, longitudeWest, degrees.
// Returns: false when the Moon and the Sun never stand above 10 degrees together between
//   them; else true with utSeconds, on the whole 10 minutes of UT.
bool DayLunarInstant(double sunrise, double sunset, double latitude, double longitudeWest, double& utSeconds);

}  // namespace nav
