// Angle and rounding helpers of the almanac, which the navigation core and the worksheet pages
// share (nav/angles.h).
//
// Every argument is the caller's variable, taken by reference; only NormSignedDegrees writes
// to its argument. Angles are decimal degrees, times decimal hours.
#pragma once

#include <cmath>

namespace almanac {

inline constexpr double kPi = 3.14159265358979323846;
// Radians per degree; callers multiply by it before sin/cos/tan and divide after ArcSin/ArcCos.
inline constexpr double kRadiansPerDegree = kPi / 180.0;

// The stored constants, exposed so that tests can state the boundaries.
inline constexpr double kArcSinClamp = 0.999999999999999;  // |x| beyond this is taken as +-1
inline constexpr double kNormHoursScale = 24e8, kNormHoursDivisor = 1e8;
inline constexpr double kNormDegreesScale = 360e7, kNormDegreesDivisor = 1e7;
inline constexpr double kFineSteps = 600.0;        // steps per degree: 0.1'
inline constexpr double kRoundingOffset = 1e-9;    // degrees; keeps a rounded minute off x.9999
inline constexpr double kMinuteCarry = 59.4999999; // minutes that would round to 60

// Time reduced to one day.
// Given: x, hours (any value). Returns: hours in [0, 24], in steps of 1e-8 h.
// Notes:
//  1. The fraction of a day is taken with floor, so -1 h gives 23 h.
//  2. The step (0.036 ms of time, 1.5e-7 degrees of hour angle) is far below the 0.01'
//     the almanac needs; a value less than half a step below 24 rounds to 24 itself.
inline double NormHours(double& x) {
  const double day = x / 24.0;
  return std::floor((day - std::floor(day)) * kNormHoursScale + 0.5) / kNormHoursDivisor;
}

// Angle reduced to one turn (inline, as NormHours: the almanac takes several of each for
// every body at every instant).
// Given: x, degrees. Returns: degrees in [0, 360], in steps of 1e-7 degrees (6e-6').
inline double NormDegrees(double& x) {
  const double turn = x / 360.0;
  return std::floor((turn - std::floor(turn)) * kNormDegreesScale + 0.5) / kNormDegreesDivisor;
}

double ArcSin(double& x);
double ArcCos(double& x);
double FracPart(double& x);
double NormSignedDegrees(double& x);
double RoundToMinute(double& x);
double RoundFine(double& x);
double RoundDecimals(double& x, double& n);
double RoundDecimals(double& x, int n);
void SplitDegMin(double& v, double& degrees, double& minutes);

// By-value conveniences for expressions (the helpers above take the caller's variable).
inline double NormHoursOf(double x) { return NormHours(x); }
inline double NormDegreesOf(double x) { return NormDegrees(x); }
inline double NormSignedDegreesOf(double x) { return NormSignedDegrees(x); }

}  // namespace almanac
