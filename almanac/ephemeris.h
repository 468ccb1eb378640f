// Almanac data of a body at an instant, from the built-in Chebyshev tables of the almanac
// year (Aries and every body the whole year).
#pragma once

#include <string>
#include <string_view>

namespace almanac {

// The almanac year of the tables.
inline constexpr int kAlmanacYear = 2028;
// First and last month for which the tables hold the bodies (Aries: every month).
inline constexpr int kFirstBodyMonth = 1;
inline constexpr int kLastBodyMonth = 12;

// Almanac quantities of a body for an instant.
// Given (all by reference, the caller's variables):
//   radiansPerDegree  pi/180
//   time              UT in decimal hours, [0, 24); changed during the call, restored at the end
//   dayOfMonth        Greenwich day of the month (0 to 32 at the ends of the month)
//   dayOfYear         Greenwich day of the year (0 to 367)
//   month             month of the local date, 1 to 12; selects the table block
//   year              the almanac year
//   bodyName          stored body text (almanac/bodies.h)
//   longitude         degrees, west positive
// Returns (degrees; west positive; north positive):
//   gha, declination          of the body at the instant, GHA in [0, 360]
//   ghaHour, declinationHour  the same at the whole hour of time
//   sha                       sidereal hour angle of the body
//   ghaAries                  GHA of Aries at the instant
//   lhaAries                  low-precision GHA of Aries minus longitude
//   ghaAriesHour              GHA of Aries at the whole hour
//   ariesIncrement            ghaAries - ghaAriesHour, in [0, 360)
//   ghaSunLow                 low-precision GHA of the Sun
//   horizontalParallax        the Moon's; unchanged for other bodies
//   semiDiameter              the Moon's or the Sun's; the low-precision solar value otherwise
//   starMarker                set to the star marker for a star; unchanged otherwise
// Notes:
//  1. The block is chosen by the month, while the day numbers are those of the Greenwich
//     date, which may be a day before the first or after the last day of the month.
//  2. A month without a table, or a name that is not served, leaves the body quantities at
//     the low-precision solar values (use IsServedBody and IsServedMonth to check first).
//  3. The tables agree with DE405 reduced to apparent places within 0.02' (see
//     tools/ephemeris/README.md).
void Ephemeris(double& radiansPerDegree, double& time, double& dayOfMonth, double& dayOfYear,
               double& month, double& year, std::string& bodyName, double& longitude,
               double& gha, double& declination, double& ghaHour, double& declinationHour,
               double& sha, double& ghaAries, double& lhaAries, double& ghaAriesHour,
               double& ariesIncrement, double& ghaSunLow, double& horizontalParallax,
               double& semiDiameter, std::string& starMarker);

// Whether a stored name is one of the bodies the tables serve.
bool IsServedBody(std::string_view name);
// Whether a stored name is one of the 23 stars.
bool IsStar(std::string_view name);
// Whether the tables hold the bodies (not only Aries) for a month.
bool IsServedMonth(int month);

// The almanac quantities of one instant, for callers that hold no form variables.
struct AlmanacValues {
  double gha = 0, declination = 0, ghaHour = 0, declinationHour = 0, sha = 0;
  double ghaAries = 0, lhaAries = 0, ghaAriesHour = 0, ariesIncrement = 0, ghaSunLow = 0;
  double horizontalParallax = 0, semiDiameter = 0;
  std::string starMarker;
};

// Ephemeris for a Greenwich date and UT of the almanac year, longitude 0.
// Given: body (stored text), month (1..12), dayOfMonth, dayOfYear, hours (UT, [0, 24)).
AlmanacValues AlmanacAt(std::string_view body, int month, int dayOfMonth, int dayOfYear,
                        double hours);

}  // namespace almanac
