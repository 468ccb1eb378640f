// The Moon's rising and setting on a day at a place, and its age and phase, from the
// program's own almanac.
//
// Instants are UT as seconds from 1970-01-01 0 h; latitude north positive, longitude west
// positive, degrees.
#pragma once

#include <array>

namespace nav {

// The Moon's GHA, declination, HP and SD at even steps through one day, shared by the
// places of that day (degrees).
//   dayStart   the UT instant at which the day begins
//   served     false when the almanac does not serve every instant of the day
inline constexpr int kMoonSteps = 72;  // every 20 minutes
struct MoonDay {
  double dayStart = 0;
  bool served = true;
  std::array<double, kMoonSteps + 1> gha{}, declination{}, hp{}, sd{};
};

// The Moon's places through the day that begins at dayStart.
MoonDay SampleMoonDay(double dayStart);

// One rising or setting of the Moon within a day.
//   Found       at utSeconds (a whole second)
//   None        the Moon rises (or sets) neither that day, though it does both around it
//   Above       the Moon stays above the horizon the whole day
//   Below       it stays below the whole day
struct MoonEvent {
  enum class Kind { Found, None, Above, Below } kind = Kind::None;
  double utSeconds = 0;
};

// The Moon's first rising and first setting of a day at a place.
struct MoonRiseSet {
  MoonEvent rise, set;
};

// Finds the moonrise and moonset of a day.
// Given: day, the Moon's places (SampleMoonDay); latitude, longitudeWest, degrees.
// Returns: the first rising and the first setting in [dayStart, dayStart + 86400).
// Notes:
//  1. The Moon rises or sets when its upper limb, seen from the Earth's surface, stands on
//     the horizon with the standard refraction: the geocentric altitude of the centre is
//     HP - 34' - SD, the parallax lowering it by about HP near the horizon.
//  2. The altitude less that one is taken at the steps of the day; each change of sign is
//     halved to under a second, with the Moon's places at the instant from the almanac. Two
//     crossings within 20 minutes (a Moon grazing the horizon near the poles) can be missed.
MoonRiseSet FindMoonRiseSet(const MoonDay& day, double latitude, double longitudeWest);

// The Moon's age and the lit part of its disc at an instant.
//   ageDays     days since the last new Moon (conjunction in ecliptic longitude)
//   litPercent  the lit share of the disc seen from the Earth's centre, 0 to 100
//   served      false when the almanac does not serve the instant
struct MoonPhase {
  double ageDays = 0, litPercent = 0;
  bool served = false;
};

// The Moon's age and phase.
// Given: utSeconds.
// Notes:
//  1. The ecliptic longitudes of the Sun and the Moon come from their right ascensions and
//     declinations with the mean obliquity (23.4393 - 0.0130 T degrees, T Julian centuries
//     from J2000); the conjunction before the instant is found by Newton's steps with the
//     Moon's mean synodic rate, 12.19 degrees a day. Where it falls before the almanac
//     (early January 2001) the next conjunction is found and the mean synodic month,
//     29.5306 days, taken back from it.
//  2. The lit share is (1 - cos E) / 2 with E the elongation of the Moon from the Sun, the
//     phase angle taken as 180 degrees - E (within 0.3 % of the lit share).
MoonPhase MoonPhaseAt(double utSeconds);

}  // namespace nav
