// Sunrise, sunset and the civil and nautical twilights of a day at a place, from the
// program's own almanac.
//
// Instants are UT as seconds from 1970-01-01 0 h (as the sight-book commands count them);
// latitude north positive, longitude west positive (the form's convention), degrees.
#pragma once

#include <string>
#include <string_view>

#include "almanac/body.h"
#include "almanac/ephemeris.h"

namespace nav {

// Altitudes of the Sun's centre that define the events, degrees.
inline constexpr double kHorizonRefraction = 34.0 / 60.0;  // standard refraction at the horizon
inline constexpr double kCivilAltitude = -6.0;             // geometric
inline constexpr double kNauticalAltitude = -12.0;         // geometric

// The almanac quantities of a body at a UT instant, or false when the tables do not serve
// the instant (its Greenwich date lies outside the carried years and their margin days, or
// in a month without the body; nav::UtInstant).
bool AlmanacAtInstant(const almanac::Body& body, double utSeconds, almanac::AlmanacValues& values);

// The tables' values alone of a body at a UT instant (almanac::TableValuesAt: GHA,
// declination, SHA, GHA of Aries, the Moon's HP, the Sun's and the Moon's semi-diameters,
// each to the bit as AlmanacAtInstant gives it), for work that needs no other; false as
// AlmanacAtInstant, values then left as they are.
bool TableValuesAtInstant(const almanac::Body& body, double utSeconds, almanac::AlmanacValues& values);

// Altitude of a body's centre from its place, the form's formula:
// sin h = sin d sin L + cos d cos L cos t, t = GHA - longitude (degrees, longitude west +).
double AltitudeOf(double latitude, double longitudeWest, double gha, double declination);

// One event: found, or none because the Sun stays above or below its altitude that half day.
struct SunEvent {
  enum class Kind { Found, SunAbove, SunBelow } kind = Kind::SunBelow;
  double utSeconds = 0;  // a whole second; only when found
  bool found() const { return kind == Kind::Found; }
};

// The events of one day, in the order of the day.
struct DayOfSun {
  SunEvent nauticalMorning, civilMorning, sunrise;  // the Sun rising through the altitude
  SunEvent sunset, civilEvening, nauticalEvening;   // the Sun setting through it
  double lowerTransitBefore = 0, upperTransit = 0, lowerTransitAfter = 0;
};

// Finds the events of the day whose upper transit lies nearest the given instant.
// Given: latitude, longitudeWest (degrees); nearSeconds, UT instant near local noon.
// Returns: true with the events, or false with the reason in why when the almanac does not
//   serve the whole day (lower transit to lower transit).
// Notes:
//  1. The day runs from the Sun's lower transit before to the lower transit after the upper
//     transit; its morning events lie before the upper transit, its evening events after.
//     The altitude rises monotonically through the morning and falls through the evening,
//     so each event is found (or known to be absent) from the altitudes at the transits
//     alone, and bisection gives it to the second.
//  2. Sunrise and sunset: the upper limb on the horizon with the standard refraction,
//     h = -34' - SD; the twilights: the geometric altitude of the centre, -6 and -12 degrees.
bool FindDayOfSun(double latitude, double longitudeWest, double nearSeconds, DayOfSun& day,
                  std::string& why);

}  // namespace nav
