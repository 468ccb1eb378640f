// The bodies of the sky at an instant and place, and the sets of three and four bodies best
// spread in azimuth, for the twilight plan.
#pragma once

#include <string>
#include <vector>

namespace nav {

// Altitude band of the listed bodies, and the narrower band of the suggested sets, degrees.
inline constexpr double kListLowest = 10.0, kListHighest = 75.0;
inline constexpr double kSetLowest = 15.0, kSetHighest = 70.0;

// Above this altitude of the Sun's centre (degrees) the sky is too bright for stars and the
// fainter planets: only the Sun, the Moon and a bright Venus can be taken.
// Notes:
//  1. At -3 degrees, half-way through civil twilight, the horizon is sharp but only the
//     brightest lights show; above it the stars are lost in the bright sky.
inline constexpr double kDaylightSunAltitude = -3.0;
// Venus can be found in a clear day sky, and brought down with the sextant preset to its Hc,
// when it shines at this magnitude or brighter.
// Notes:
//  1. Venus ranges from about -3.8 to -4.9. At -4.0 or brighter it stands near its greatest
//     brilliancy, about 40 degrees from the Sun, where the eye finds it in a blue sky once it
//     knows where to look; fainter, near conjunction, it is lost in the Sun's glare.
inline constexpr double kVenusDaylightMagnitude = -4.0;
// Sets whose spread falls below these (degrees, the least gap between neighbours) cut at
// angles too small for a sound fix and are not offered.
inline constexpr double kLeastSpreadOfThree = 30.0, kLeastSpreadOfFour = 20.0;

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

// The bodies at an instant as the planner lists them: those of BodiesAt, or by day only those
// that can be taken by day.
//   bodies       in order of azimuth
//   sunHc        the Sun's Hc, degrees
//   byDay        the Sun stands above kDaylightSunAltitude: the bodies are the Sun, the Moon
//                and Venus at kVenusDaylightMagnitude or brighter, of those in the band
struct Sky {
  std::vector<SkyBody> bodies;
  double sunHc = 0;
  bool byDay = false;
};

// The sky at an instant for the planner.
// Given: as BodiesAt.
// Returns: false when the almanac does not serve the instant; else true with the sky.
bool SkyAt(double utSeconds, double latitude, double longitudeWest, Sky& sky);

// Whether a set spreads wide enough to be offered: its spread, in whole degrees as shown,
// reaches kLeastSpreadOfThree for three bodies or kLeastSpreadOfFour for four.
bool IsGoodSet(const SightSet& set);

// The set of `count` bodies (3 or 4) best spread in azimuth among those between the set's
// altitudes (the Sun left out), or false when fewer stand there or count is neither.
// Notes:
//  1. The best set has the largest least gap in azimuth, rounded to whole degrees; among sets
//     of equal spread the brightest wins (compared by its brightest body, then the next).
bool SuggestSet(const std::vector<SkyBody>& bodies, int count, SightSet& set);

}  // namespace nav
