#include "nav/meridian_latitude.h"

#include <algorithm>
#include <cmath>

#include "nav/angles.h"

namespace nav {

namespace {

constexpr double kR = kRadiansPerDegree;
// Two times closer than this (hours: a second) are one time of the fit.
constexpr double kSameTime = 1.0 / 3600.0;
// The extreme may lie this far outside the sights' times (hours: a minute), for the scatter.
constexpr double kSpanMargin = 1.0 / 60.0;

// An angle in [-180, 180).
double Signed(double degrees) {
  double a = std::fmod(degrees + 180.0, 360.0);
  if (a < 0) a += 360.0;
  return a - 180.0;
}

// The number of different times among the sights (a second apart or more).
int DistinctTimes(std::vector<double> hours) {
  std::sort(hours.begin(), hours.end());
  int n = 0;
  for (std::size_t i = 0; i < hours.size(); ++i) {
    if (i == 0 || hours[i] - hours[i - 1] >= kSameTime) ++n;
  }
  return n;
}

// Solves the 3 x 3 system a x = b by elimination with partial pivoting; false when singular.
bool Solve3(double a[3][3], double b[3], double x[3]) {
  for (int c = 0; c < 3; ++c) {
    int p = c;
    for (int r = c + 1; r < 3; ++r) {
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    }
    if (std::fabs(a[p][c]) < 1e-12) return false;
    for (int k = 0; k < 3; ++k) std::swap(a[c][k], a[p][k]);
    std::swap(b[c], b[p]);
    for (int r = c + 1; r < 3; ++r) {
      const double f = a[r][c] / a[c][c];
      for (int k = c; k < 3; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int r = 2; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < 3; ++k) s -= a[r][k] * x[k];
    x[r] = s / a[r][r];
  }
  return true;
}

}  // namespace

// The nearer transit: the LHA within 90 degrees of 0 is before or after the upper one.
NearTransit NearestTransit(double lha) {
  const double fromUpper = Signed(lha);
  if (std::fabs(fromUpper) <= 90.0) return {Transit::Upper, fromUpper};
  return {Transit::Lower, Signed(lha - 180.0)};
}

// The zenith distance carried from the declination toward the zenith (upper), or the polar
// distance taken from the altitude of the pole (lower).
double MeridianLatitude(double observedAltitude, double declination, double drLatitude,
                        Transit transit) {
  if (transit == Transit::Lower) {
    const double latitude = observedAltitude + (90.0 - std::fabs(declination));
    return declination < 0 ? -latitude : latitude;
  }
  const double z = 90.0 - observedAltitude;
  // The body bears south of a ship north of its declination.
  return drLatitude > declination ? declination + z : declination - z;
}

// The meridian altitude less the altitude at the hour angle (or the reverse at the lower
// transit, where the body is lowest).
double AltitudeOffMeridian(double latitude, double declination, double hourAngle, Transit transit) {
  const double lha = transit == Transit::Upper ? hourAngle : hourAngle + 180.0;
  const double s = std::sin(latitude * kR) * std::sin(declination * kR) +
                   std::cos(latitude * kR) * std::cos(declination * kR) * std::cos(lha * kR);
  const double h = std::asin(std::clamp(s, -1.0, 1.0)) / kR;
  if (transit == Transit::Upper) return (90.0 - std::fabs(latitude - declination)) - h;
  return h - (std::fabs(latitude) + std::fabs(declination) - 90.0);
}

// h'' = -+ cos L cos d / cos h per radian squared, times the rate squared in radians per hour,
// in degrees.
double MeridianCurvature(double latitude, double declination, double meridianAltitude,
                         double hourAngleRate, Transit transit) {
  const double cosH = std::max(std::cos(meridianAltitude * kR), 1e-6);
  const double perRadian = std::cos(latitude * kR) * std::cos(declination * kR) / cosH;
  const double rate = hourAngleRate * kR;
  const double curvature = perRadian * rate * rate / kR;
  return transit == Transit::Upper ? -curvature : curvature;
}

// The parabola through the sights, its extreme, and the scatter about it.
CurveFit FitMeridianCurve(const std::vector<CurveSight>& sights, Transit transit,
                          double knownCurvature) {
  CurveFit fit;
  const std::size_t n = sights.size();
  std::vector<double> hours;
  for (const CurveSight& s : sights) hours.push_back(s.hours);
  const int times = DistinctTimes(hours);
  if (times < 2) {
    fit.why = "its sights need two different times or more";
    return fit;
  }
  // Times from the mean time, altitudes from the mean altitude, for a well-conditioned fit.
  double t0 = 0, h0 = 0;
  for (const CurveSight& s : sights) {
    t0 += s.hours / static_cast<double>(n);
    h0 += s.altitude / static_cast<double>(n);
  }
  double c0 = 0, c1 = 0, c2 = 0;
  fit.freeCurvature = times >= 3;
  if (fit.freeCurvature) {
    // The normal equations of c0 + c1 t + c2 t^2.
    double a[3][3] = {}, b[3] = {}, x[3] = {};
    for (const CurveSight& s : sights) {
      const double t = s.hours - t0, y = s.altitude - h0;
      const double p[3] = {1.0, t, t * t};
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) a[r][c] += p[r] * p[c];
        b[r] += p[r] * y;
      }
    }
    if (!Solve3(a, b, x)) {
      fit.why = "its sights' times give no curve";
      return fit;
    }
    c0 = x[0], c1 = x[1], c2 = x[2];
  } else {
    // The given curvature: a straight line through Ho - (c/2) t^2.
    c2 = knownCurvature / 2.0;
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (const CurveSight& s : sights) {
      const double t = s.hours - t0, y = s.altitude - h0 - c2 * t * t;
      st += t, sy += y, stt += t * t, sty += t * y;
    }
    const double nn = static_cast<double>(n);
    const double det = nn * stt - st * st;
    c1 = (nn * sty - st * sy) / det;
    c0 = (sy - c1 * st) / nn;
  }
  // The curve must bend down about a greatest altitude (up about a least one at the lower
  // transit).
  if ((transit == Transit::Upper && !(c2 < 0)) || (transit == Transit::Lower && !(c2 > 0))) {
    fit.why = transit == Transit::Upper ? "its altitudes do not rise to a greatest one and fall again"
                                        : "its altitudes do not fall to a least one and rise again";
    return fit;
  }
  const double at = -c1 / (2.0 * c2);
  const auto [first, last] = std::minmax_element(hours.begin(), hours.end());
  if (at < *first - t0 - kSpanMargin || at > *last - t0 + kSpanMargin) {
    fit.why = transit == Transit::Upper ? "its greatest altitude lies outside its sights' times"
                                        : "its least altitude lies outside its sights' times";
    return fit;
  }
  // The scatter of the altitudes about the curve.
  double squares = 0;
  for (const CurveSight& s : sights) {
    const double t = s.hours - t0;
    const double r = s.altitude - h0 - (c0 + c1 * t + c2 * t * t);
    squares += r * r;
  }
  fit.ok = true;
  fit.hours = t0 + at;
  fit.altitude = h0 + c0 - c1 * c1 / (4.0 * c2);
  fit.rmsMinutes = std::sqrt(squares / static_cast<double>(n)) * 60.0;
  return fit;
}

}  // namespace nav
