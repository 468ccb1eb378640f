// Almanac data of a body at an instant, from the built-in Chebyshev tables of the almanac
// year of the instant (2001 to 2050: Aries and every body the whole year).
#pragma once

#include <string_view>

#include "almanac/body.h"
#include "almanac/year_span.h"

namespace almanac {

// The year of the program's own default sight and of the headless tests.
inline constexpr int kAlmanacYear = 2028;
// First and last month for which the tables hold the bodies (Aries: every month).
inline constexpr int kFirstBodyMonth = 1;
inline constexpr int kLastBodyMonth = 12;

// An instant of the almanac: the Greenwich date and UT of a sight.
//   year        the year of the local date
//   month       the month of the local date, 1 to 12; it selects the table block
//   dayOfMonth  Greenwich day of the month (0 to 32 at the ends of the month)
//   dayOfYear   Greenwich day of the year (0 to 367)
//   ut          universal time, decimal hours, [0, 24)
// Notes:
//  1. The block is chosen by the month of the local date, while the day numbers are those of
//     the Greenwich date, which may be a day before the first or after the last day of the
//     month: the tables reach a day beyond each end of every block.
//  2. A Greenwich day before 1 January or after 31 December is taken in the neighbouring
//     year's December or January block when the tables carry that year (the calendar's
//     New-Year rollover, almanac::RollOverNewYear); only at the ends of the span (31
//     December 2000, 1 January 2051) are the year's own margins used.
struct Instant {
  int year = kAlmanacYear;
  int month = 1;
  int dayOfMonth = 1;
  int dayOfYear = 1;
  double ut = 0;
};

// The almanac quantities of a body at an instant (degrees; west positive; north positive).
//   gha, declination          of the body at the instant, GHA in [0, 360]
//   ghaHour, declinationHour  the same at the whole hour of UT
//   sha                       sidereal hour angle of a star or a planet
//   ghaAries                  GHA of Aries at the instant
//   lhaAries                  low-precision GHA of Aries minus the longitude
//   ghaAriesHour              GHA of Aries at the whole hour
//   ariesIncrement            ghaAries - ghaAriesHour, in [0, 360)
//   ghaSunLow                 low-precision GHA of the Sun
//   horizontalParallax        the Moon's; 0 for the other bodies
//   semiDiameter              the Moon's or the Sun's; the low-precision solar value otherwise
//   starMarker                the star marker for a star; empty otherwise
struct AlmanacValues {
  double gha = 0, declination = 0, ghaHour = 0, declinationHour = 0, sha = 0;
  double ghaAries = 0, lhaAries = 0, ghaAriesHour = 0, ariesIncrement = 0, ghaSunLow = 0;
  double horizontalParallax = 0, semiDiameter = 0;
  std::string_view starMarker;
};

// Almanac quantities of a body for an instant and a longitude.
// Given: body, from the catalogue (almanac/body.h); t, the instant; longitudeWest, degrees,
//   west positive (it enters only lhaAries).
// Returns: the almanac values.
// Notes:
//  1. A month without a table, or Aries as the body, leaves the body quantities at the
//     low-precision solar values (Serves tells first whether the tables hold the body).
//  2. The tables agree with DE405 reduced to apparent places within 0.02' (see
//     tools/ephemeris/README.md).
AlmanacValues Ephemeris(const Body& body, const Instant& t, double longitudeWest);

// The almanac quantities at the instant alone, for work that shows no whole-hour column.
// Given, Returns: as Ephemeris.
// Notes:
//  1. ghaHour, declinationHour, ghaAriesHour and ariesIncrement stay 0; every other value is
//     the one Ephemeris gives, to the bit (the instant's series do not depend on the hour's).
//  2. It costs about half of Ephemeris: one run of the Aries series and of the body's.
AlmanacValues EphemerisAtInstant(const Body& body, const Instant& t, double longitudeWest);

// The tables' values of a body they serve at an instant, without the low-precision part.
// Given: body and t, which the tables serve (Serves(body, t) is true).
// Returns: gha, declination, sha, ghaAries, horizontalParallax, the Sun's and the Moon's
//   semiDiameter and starMarker, each as Ephemeris gives it, to the bit.
// Notes:
//  1. lhaAries, ghaSunLow, the whole-hour values and the semi-diameter of a star or a planet
//     (the low-precision solar value) stay 0: the work of a sight needs none of them.
AlmanacValues TableValuesAt(const Body& body, const Instant& t);

// The quantities at the instant (EphemerisAtInstant) at longitude 0.
inline AlmanacValues AlmanacAt(const Body& body, const Instant& t) {
  return EphemerisAtInstant(body, t, 0.0);
}

// Whether the tables hold the bodies (not only Aries) for a month.
bool IsServedMonth(int month);

// Whether the tables hold a body at an instant: a carried year, a served month, and a
// body of the catalogue other than Aries.
bool Serves(const Body& body, const Instant& t);

}  // namespace almanac
