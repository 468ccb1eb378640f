#include "almanac/series.h"

#include <cmath>

#include "almanac/almanac_tables.h"
#include "almanac/angles.h"

namespace almanac {

double LowSunRightAscension(double x, double y, double radiansPerDegree) {
  // On the equinoctial colure the quotient has no value; take its limit.
  if (x == 0.0) return y > 0.0 ? 0.0 : 180.0;
  // The branches of the arc tangent (the constants s20 and s21 of every year).
  double a = std::atan(y / x) / radiansPerDegree + 90.0;
  if (x > 0.0) a += 180.0;
  return a;
}

LowPrecision LowPrecisionPart(const double* low, double radiansPerDegree, double time,
                              int dayOfMonth, int month, int year, double longitude,
                              bool sunDeclination) {
  const double* s = low;
  const double rpd = radiansPerDegree;
  LowPrecision out{};
  // Day count from the epoch by the Julian day number formula (January and February
  // counted as months 13 and 14 of the year before).
  const double m = month < 3 ? month + 13 : month + 1;
  const double y = month < 3 ? year - 1 : year;
  const double j = std::floor(365.25 * y) + std::floor(30.6001 * m) + s[1] + dayOfMonth;
  // Apparent sidereal time at 0 h UT: mean time plus the equation of the equinoxes.
  double g = NormHoursOf(j * s[2]);
  g = NormHoursOf(g + s[3] - s[4] * std::sin((s[5] - j * s[6]) * rpd));
  const double g0 = 15.0 * g;
  out.ghaAries = NormDegreesOf(time * s[7] + g0);
  out.lhaAries = NormDegreesOf(out.ghaAries - longitude);
  // Longitude of the Moon's node from the fractional year; the Sun's mean longitude
  // (less 180 degrees) from the sidereal time.
  const double t = ((std::floor(month * s[8]) + dayOfMonth) / 365.25 + year + s[9]) * s[10];
  const double v = time / s[11] + g0;
  // Mean anomaly, the distance factor, semi-diameter and true longitude.
  const double e = s[12] - t / s[13] + v;
  const double r = s[14] * std::cos(e * rpd) + s[15];
  out.semiDiameter = (3.0 - r * s[16]) / s[17];
  const double l = s[14] * r * std::sin(e * rpd) + v;
  // Obliquity with the nodal nutation (the cosine of the node, in units of its amplitude),
  // then right ascension and declination.
  const double obliquity = (std::cos(t * rpd) - t / s[18] + s[19]) / tables::kObliquityUnitsPerDegree;
  const double x = std::sin(l * rpd) * std::cos(obliquity * rpd);
  const double yq = -std::cos(l * rpd);
  const double a = LowSunRightAscension(x, yq, rpd);
  out.ghaSun = NormDegreesOf(time * 15.0 + v - a);
  if (!sunDeclination) return out;
  double sinDec = -std::sin(l * rpd) * std::sin(obliquity * rpd);
  out.declinationSun = ArcSin(sinDec) / rpd;
  return out;
}

}  // namespace almanac
