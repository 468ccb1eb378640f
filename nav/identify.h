// Naming the body of a sight: every carried star, planet and limb of the Moon tried against
// the sextant altitude and the bearing taken with it.
//
// Angles are decimal degrees (latitude positive north, longitude positive west, azimuths
// true, from north through east) unless a field says otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "almanac/body.h"
#include "nav/sight.h"

namespace nav {

// How far a body may lie from the sight and still be named (degrees).
// Notes:
//  1. Altitude, 3 degrees: tried as the right body, a sight's Ho - Hc is the error of the DR
//     (1' of altitude a mile at most), a wrong limb of the Moon (half a degree) and a
//     misread degree of the sextant, the commonest blunder. A DR 60 miles off, a limb and a
//     degree make 2.5 degrees; each body carries its own dip, refraction, semi-diameter and
//     parallax, so the Moon's degree of parallax does not count against a star.
//  2. Azimuth, 5 degrees: a bearing by hand-bearing compass or over the steering compass
//     with its deviation unknown is good to a few degrees; the nearest body is named first,
//     so a wide window costs nothing but a longer list.
inline constexpr double kIdentifyAltitudeTolerance = 3.0;
inline constexpr double kIdentifyAzimuthTolerance = 5.0;
// How many bodies are given, nearest first, when none lies within the tolerances.
inline constexpr int kIdentifyNearest = 3;

// How far the DR may lie from the ship by default, and the least and most it may be given
// (nautical miles).
// Notes:
//  1. A mile of DR error moves Hc by a minute of arc at most (by cos of the angle between
//     the error and the azimuth), and alike for bodies close together in azimuth; the
//     sextant and the corrections add a few tenths. So Ho - Hc of the right body is bounded
//     by the DR's error, where a wrong body a few degrees off on the sky differs by tens of
//     minutes: the altitude tells bodies apart far better than the compass.
//  2. 30 miles: the DR of a day or two without a fix. A smaller figure, when the DR is that
//     good, tells apart bodies closer in altitude; a DR worse than the figure given may
//     name a body a little lower or higher instead.
//  3. Below a mile the sight itself, not the DR, bounds Ho - Hc.
inline constexpr double kIdentifyDrError = 30.0;
inline constexpr double kIdentifyDrErrorLeast = 1.0;
inline constexpr double kIdentifyDrErrorMost = 600.0;

// A body tried for the sight.
//   body       the star, planet or limb of the Moon
//   hc, zn     computed altitude and true azimuth from the DR position, degrees
//   dAltitude  Ho - Hc with the sight corrected as this body, minutes of arc
//   dAzimuth   this body's Zn minus the bearing taken, degrees, (-180, +180]
//   distance   sqrt((dAltitude / DR error)^2 + (dAzimuth / azimuth tolerance)^2), the DR
//              error in nautical miles taken as minutes of altitude: the right body lies
//              within about 1.3 of the sight when the DR is within its error and the
//              bearing within four fifths of its tolerance
//   within     |dAltitude| and |dAzimuth| within their tolerances
struct IdentifyCandidate {
  almanac::Body body;
  double hc = 0, zn = 0, dAltitude = 0, dAzimuth = 0, distance = 0;
  bool within = false;
};

// The bodies that a sight may be of.
//   obstacle    None, or why no body could be tried (the same for every body: a date the
//               almanac does not hold, a shore line beyond the visible horizon)
//   candidates  the bodies within the tolerances, nearest first (smallest distance); when
//               none is within them, the kIdentifyNearest nearest, nearest first
//   anyWithin   whether the candidates are bodies within the tolerances
struct Identification {
  Obstacle obstacle = Obstacle::None;
  std::vector<IdentifyCandidate> candidates;
  bool anyWithin = false;
};

// Names the body of a sight from its altitude and the bearing taken with it.
// Given: sight, a sight with its time reduced (nav/time_reduction.h); its body and method are
//          not read; bearing, the true bearing of the body taken with the sight, degrees;
//        altitudeTolerance, azimuthTolerance, degrees, above 0: the window of `within';
//        drError, how far the DR may lie from the ship, nautical miles, above 0.
// Returns: the identification (above).
// Notes:
//  1. Each body of the catalogue but the Sun and Aries (the 58 stars, the four planets, the
//     Moon's lower and upper limb) is worked as the sight of that body from the DR position,
//     as WorkBookSight works it (WorkSight's figures to the bit): Hs corrected with that
//     body's dip, refraction, semi-diameter, parallax and additional correction, then Hc and
//     Zn. The Sun is left out: a sight of it is never in doubt.
//  2. A body below the horizon is tried like any other: its Hc is far below any Hs a
//     sextant reads, so it lies far off in altitude.
//  3. Bodies at equal distance keep the order of the catalogue.
//  4. The ranking weighs the altitude by the DR's error and the azimuth by its tolerance: a
//     right body is off by the DR's error in altitude at most and by the compass's error in
//     azimuth, a wrong body near it on the sky by their difference in altitude, which the
//     sextant sees to a tenth of a minute. The tolerances only decide which bodies are
//     within the window: they are wide on purpose (a wrong limb, a misread degree).
//  5. No ranking tells apart two bodies at nearly one altitude whose azimuths differ by
//     less than twice the compass's error; the list then gives both.
//  6. Each call begins with an empty store of the bodies' places (see SightIdentifier); a
//     book of many sights is quicker through one SightIdentifier.
Identification IdentifySight(const Sight& sight, double bearing, double altitudeTolerance,
                             double azimuthTolerance, double drError);

// IdentifySight for the sights of a book, one after another, keeping the places of the bodies
// of the days seen so far.
// Notes:
//  1. Identify gives what IdentifySight gives, to the last bit. Before any body is worked in
//     full, a quick altitude and azimuth of every body from its place on the celestial
//     sphere (SHA and declination, kept for each day of the tables) and the sight's
//     sidereal time rules out the bodies that cannot be within the tolerances; only when
//     none turns out within are the others bounded, and those that may be among the
//     kIdentifyNearest nearest worked too. The margins of the quick figures exceed all that
//     the full work adds: the motion of the Moon since its nearest stored time (1.5 h at
//     most) and of the planets since theirs (12 h at most), the Moon's parallax and
//     semi-diameter, the planets' parallax and phase, and the error of the quick
//     arctangent.
//  2. The store holds a third of a kilobyte a day and a kilobyte and a half a month, and is
//     emptied when it reaches kDays days. A star's place is kept for the month: it moves
//     less than 0.005 degree in a month (aberration 0.003, precession 0.0012, nutation and
//     proper motion less), which its margin takes in.
class SightIdentifier {
 public:
  Identification Identify(const Sight& sight, double bearing, double altitudeTolerance,
                          double azimuthTolerance, double drError);

  // A direction on the celestial sphere: x and y towards SHA 0 and 90 degrees, z to the
  // north pole.
  struct Direction {
    double x = 0, y = 0, z = 0;
  };
  // The stored times of a day's places of the Moon, UT hours 1.5, 4.5, ...; the planets'
  // are stored once a day, at 12 h.
  static constexpr int kTimes = 8;
  static constexpr std::size_t kDays = 4096;
  // Places of one day: GHA Aries at 0 h UT (degrees), the Moon at each stored time, filled
  // when a sight first needs that time (bit i of `filled'), the four planets at 12 h (bit
  // kTimes), and the stars of the month.
  struct DayPlaces {
    double ghaAries = 0;
    std::uint32_t filled = 0;
    std::array<Direction, kTimes> moon{};
    std::array<Direction, 4> planets{};
    const std::array<Direction, almanac::kStarNames.size()>* stars = nullptr;
  };
  // The stars' places of a month, as the tables give them on the first day of it seen.
  using StarPlaces = std::array<Direction, almanac::kStarNames.size()>;

 private:
  DayPlaces& PlacesOf(const almanac::Instant& t);
  std::unordered_map<std::uint64_t, DayPlaces> days_;
  std::unordered_map<std::uint64_t, StarPlaces> months_;
  // Room for the candidates of one sight, in the order worked and in the order of the
  // catalogue.
  std::array<IdentifyCandidate, almanac::kCatalogue.size()> worked_, tried_;
};

}  // namespace nav
