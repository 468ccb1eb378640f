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


// The number of different times among the sights (a second apart or more).
int DistinctTimes(std::vector<double> hours) {
  std::sort(hours.begin(), hours.end());
  int n = 0;
  for (std::size_t i = 0; i < hours.size(); ++i) {
    if (i == 0 || hours[i] - hours[i - 1] >= kSameTime) ++n;
  }
  return n;
}

// Below this zenith distance of the DR at the transit (degrees) the curve is taken as its
// parabola: the true curve's departure from it grows without bound toward the zenith.
constexpr double kShapeZenithDistance = 2.0;

// The straight line c0 + c1 t through (t, y) by least squares.
void FitLine(const std::vector<double>& t, const std::vector<double>& y, double& c0, double& c1) {
  const double n = static_cast<double>(t.size());
  double st = 0, sy = 0, stt = 0, sty = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    st += t[i], sy += y[i], stt += t[i] * t[i], sty += t[i] * y[i];
  }
  c1 = (n * sty - st * sy) / (n * stt - st * st);
  c0 = (sy - c1 * st) / n;
}

}  // namespace

// The nearer transit: the LHA within 90 degrees of 0 is before or after the upper one.
NearTransit NearestTransit(double lha) {
  const double fromUpper = NormSignedDegreesOf(lha);
  if (std::fabs(fromUpper) <= 90.0) return {Transit::Upper, fromUpper};
  return {Transit::Lower, NormSignedDegreesOf(lha - 180.0)};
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

// The line through Ho - (k/2) t^2, once more after the true curve's departure from its
// parabola about the first extreme is taken off; the extreme, and the scatter about the curve.
CurveFit FitMeridianCurve(const std::vector<CurveSight>& sights, Transit transit, const CurveModel& model) {
  CurveFit fit;
  const std::size_t n = sights.size();
  std::vector<double> hours;
  for (const CurveSight& s : sights) hours.push_back(s.hours);
  if (DistinctTimes(hours) < 2) {
    fit.why = "its sights need two different times or more";
    return fit;
  }
  // The curve must bend down about a greatest altitude (up about a least one at the lower
  // transit).
  const double c2 = model.curvature / 2.0;
  if ((transit == Transit::Upper && !(c2 < 0)) || (transit == Transit::Lower && !(c2 > 0))) {
    fit.why = transit == Transit::Upper ? "its altitudes do not rise to a greatest one and fall again"
                                        : "its altitudes do not fall to a least one and rise again";
    return fit;
  }
  // Times from the mean time, altitudes from the mean altitude, for a well-conditioned fit.
  double t0 = 0, h0 = 0;
  for (const CurveSight& s : sights) {
    t0 += s.hours / static_cast<double>(n);
    h0 += s.altitude / static_cast<double>(n);
  }
  std::vector<double> t(n), y(n), departure(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) t[i] = sights[i].hours - t0;
  double c0 = 0, c1 = 0;
  const auto fitLine = [&] {
    for (std::size_t i = 0; i < n; ++i) y[i] = sights[i].altitude - h0 - departure[i] - c2 * t[i] * t[i];
    FitLine(t, y, c0, c1);
  };
  fitLine();
  // The true curve less its parabola, both from the DR, about the extreme just found.
  const double zenith = transit == Transit::Upper
                            ? std::fabs(model.latitude - model.declination)
                            : 180.0 - std::fabs(model.latitude) - std::fabs(model.declination);
  if (zenith > kShapeZenithDistance) {
    const double drCurvature = MeridianCurvature(model.latitude, model.declination, 90.0 - zenith,
                                                 model.hourAngleRate, transit);
    const double sign = transit == Transit::Upper ? -1.0 : 1.0;
    const double at = -c1 / (2.0 * c2);
    for (std::size_t i = 0; i < n; ++i) {
      const double from = t[i] - at;
      departure[i] = sign * AltitudeOffMeridian(model.latitude, model.declination,
                                                model.hourAngleRate * from, transit) -
                     drCurvature / 2.0 * from * from;
    }
    fitLine();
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
  for (std::size_t i = 0; i < n; ++i) {
    const double r = y[i] - (c0 + c1 * t[i]);
    squares += r * r;
  }
  fit.ok = true;
  fit.hours = t0 + at;
  fit.altitude = h0 + c0 - c1 * c1 / (4.0 * c2);
  fit.rmsMinutes = std::sqrt(squares / static_cast<double>(n)) * 60.0;
  return fit;
}

}  // namespace nav
