// Angle and rounding helpers of the almanac, which the navigation core and the worksheet pages
// share (nav/angles.h).
//
// Every argument is the caller's variable, taken by reference; only NormSignedDegrees writes
// to its argument. Angles are decimal degrees, times decimal hours.
#pragma once

namespace almanac {

inline constexpr double kPi = 3.14159265358979323846;
// Radians per degree; callers multiply by it before sin/cos/tan and divide after ArcSin/ArcCos.
inline constexpr double kRadiansPerDegree = kPi / 180.0;

double ArcSin(double& x);
double ArcCos(double& x);
double FracPart(double& x);
double NormHours(double& x);
double NormDegrees(double& x);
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

// The stored constants, exposed so that tests can state the boundaries.
inline constexpr double kArcSinClamp = 0.999999999999999;  // |x| beyond this is taken as +-1
inline constexpr double kNormHoursScale = 24e8, kNormHoursDivisor = 1e8;
inline constexpr double kNormDegreesScale = 360e7, kNormDegreesDivisor = 1e7;
inline constexpr double kFineSteps = 600.0;        // steps per degree: 0.1'
inline constexpr double kRoundingOffset = 1e-9;    // degrees; keeps a rounded minute off x.9999
inline constexpr double kMinuteCarry = 59.4999999; // minutes that would round to 60

}  // namespace almanac
