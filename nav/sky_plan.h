// The bodies of the sky at an instant and place, and the sets of three and four bodies best
// spread in azimuth, for the twilight plan.
#pragma once

#include <string>
#include <vector>

namespace nav {

// Altitude band of the listed bodies, and the narrower band of the suggested sets, degrees.
inline constexpr double kListLowest = 10.0, kListHighest = 75.0;
inline constexpr double kSetLowest = 15.0, kSetHighest = 70.0;

// A body in the sky: its stored name (the Moon with the limb that is lit), magnitude, the
// form's Hc and Zn (degrees).
struct SkyBody {
  std::string name;
  double magnitude = 0, hc = 0, zn = 0;
};

// A suggested set of bodies, brightest first, and its spread: the least gap in azimuth
// between neighbouring bodies, degrees (120 for three, 90 for four at best).
struct SightSet {
  std::vector<SkyBody> bodies;
  double spread = 0;
};

// Lists the bodies between the list's altitudes at an instant.
// Given: utSeconds (UT, seconds from 1970); latitude, longitudeWest (degrees).
// Returns: false when the almanac does not serve the instant; else true with the bodies in
//   order of azimuth.
// Notes:
//  1. Hc and Zn are those of the sight reduction from the DR position (nav/sight_reduction.h)
//     with the almanac's GHA and declination of the instant.
//  2. The Sun is listed (SUN LL) when it stands in the band; the Moon is named with the
//     limb towards the Sun, the one a navigator can bring to the horizon.
bool BodiesAt(double utSeconds, double latitude, double longitudeWest, std::vector<SkyBody>& bodies);

// The set of `count` bodies (3 or 4) best spread in azimuth among those between the set's
// altitudes (the Sun left out), or false when fewer stand there or count is neither.
// Notes:
//  1. The best set has the largest least gap in azimuth, rounded to whole degrees; among sets
//     of equal spread the brightest wins (compared by its brightest body, then the next).
bool SuggestSet(const std::vector<SkyBody>& bodies, int count, SightSet& set);

}  // namespace nav
