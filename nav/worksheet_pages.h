// The arithmetic of the three worksheet pages: a sight worked by hand as the navigator's
// tables allow, every quantity rounded as the tables print it. Page 1 is the cosine-haversine
// method with the ABC azimuth, page 2 the divided triangle of the A and B tables, page 3 the
// concise sight reduction tables.
//
// Angles are decimal degrees; latitude and declination positive north, longitude positive
// west; intercepts minutes of arc.
#pragma once

#include "nav/sight.h"

namespace nav {

// A table value that does not exist (the logarithm of 0): shown as a dash, never as a number.
inline constexpr double kNoTableValue = -1.0;
// Whether a table value exists.
constexpr bool HasTableValue(double v) { return v != kNoTableValue; }

// A sight as a worksheet page enters it.
//   latitude          the latitude worked from: that of the reduction (pages 1 and 2), or the
//                     DR latitude, from which page 3 finds its own assumed position
//   longitude         DR longitude, west positive (page 3 only)
//   gha               GHA of the body (page 3 only)
//   declination       of the body
//   lha               LHA, [0, 360)
//   observedAltitude  Ho
//   method            a sight from an assumed position takes the small-intercept rule
//                     (pages 1 and 3)
struct PageSight {
  double latitude = 0, longitude = 0, gha = 0, declination = 0, lha = 0, observedAltitude = 0;
  Method method = Method::DeadReckoning;
};

// The given parts of the triangle of pages 1 and 2: latitude L, declination d, LHA and Ho to
// the minute; the meridian angle t (0 to 180), west of the meridian (tWest) for an LHA up to
// 180.
struct PageTriangle {
  double L = 0, d = 0, lha = 0, t = 0, ho = 0;
  bool tWest = true;
};

// The cosine-haversine worksheet: hav z = hav(L ~ d) + cos L cos d hav t, by five-figure
// logarithms and naturals; the azimuth by the ABC tables.
//   logHavT, logCosD, logCosL   logarithms + 10, or kNoTableValue
//   logHavTheta, theta          their sum and its angle
//   a, b, c                     the ABC values, signed: north positive (abcDefined false on
//                               the meridian and at a pole, where they do not exist)
//   azimuthAngle                Az of the ABC tables, from the pole of C's name
//   lop                         direction of the line of position, [0, 180)
//   intercept, direction        |Hc - Ho| in minutes, away when Hc >= Ho
//   atAssumedPosition           from an assumed position, an intercept under 0.5': the line
//                               passes through it
//   contrary                    latitude and declination of contrary names
struct HaversineWork : PageTriangle {
  double logHavT = kNoTableValue, logCosD = kNoTableValue, logCosL = kNoTableValue;
  double logHavTheta = kNoTableValue, theta = 0;
  double latDiff = 0, havTheta = 0, havLatDiff = 0, havZ = 0, z = 0, Hc = 0;
  bool abcDefined = false;
  double a = 0, b = 0, c = 0, azimuthAngle = 0, Zn = 0, lop = 0;
  double intercept = 0;
  Direction direction = Direction::Toward;
  bool atAssumedPosition = false;
  bool contrary = false;
};

// The divided triangle: R, K, K ~ L by log cosecants (A) and log secants (B) x 100000.
//   aT ... aKL           the table values, whole units, or kNoTableValue
//   R, K, KL             the perpendicular, the foot (signed north positive) and K ~ L
//   Z                    azimuth angle from the elevated pole
//   intercept, direction |Hc - Ho| in minutes, away when Hc >= Ho
struct DividedWork : PageTriangle {
  double aT = kNoTableValue, bD = kNoTableValue, aR = kNoTableValue, aD = kNoTableValue;
  double bR = kNoTableValue, bT = kNoTableValue, bKL = kNoTableValue, aKL = kNoTableValue;
  double R = 0, K = 0, KL = 0, Hc = 0, Z = 0, Zn = 0, intercept = 0;
  Direction direction = Direction::Toward;
};

// Every quantity of the concise-table reduction, rounded as the tables print it.
//   gha, declination, longitude, lha, ho   the inputs to the minute
//   s                                      the LHA signed, (-180, +180]
//   L, t, assumedLongitude                 the assumed position and its whole-degree LHA
//   d                                      declination signed by its name against L
//   A, B (to the minute), Z1 (0.1 degree), F = B + d
//   A0, F0, P0 whole degrees; H to the minute; Z2 to 0.1 degree
//   corr1, corr2                           degrees, whole minutes
//   Hc, Z, Zn; wholeZn                     Zn to the whole degree
//   intercept, direction, atAssumedPosition  as in HaversineWork
struct ConciseWork {
  double gha = 0, declination = 0, longitude = 0, lha = 0, ho = 0;
  double s = 0;
  double L = 0, t = 0, assumedLongitude = 0;
  double d = 0;
  double A = 0, Z1 = 0, B = 0, F = 0;
  double A0 = 0, F0 = 0, H = 0, Z2 = 0, P0 = 0;
  double corr1 = 0, corr2 = 0, Hc = 0, Z = 0, Zn = 0, wholeZn = 0;
  double intercept = 0;
  Direction direction = Direction::Toward;
  bool atAssumedPosition = false;
};

// Works page 1, the cosine-haversine reduction, from sight.latitude, declination, lha,
// observedAltitude and method.
HaversineWork WorkHaversine(const PageSight& sight);
// Works page 2, the divided triangle, from sight.latitude, declination, lha and
// observedAltitude.
DividedWork WorkDivided(const PageSight& sight);
// Works page 3, the concise sight reduction tables, from every field of sight.
ConciseWork WorkConcise(const PageSight& sight);

}  // namespace nav
