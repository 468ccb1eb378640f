#include "nav/polaris_latitude.h"

#include <cmath>
#include <limits>

#include "almanac/bodies.h"
#include "nav/angles.h"

namespace nav {

namespace {
constexpr double kR = kRadiansPerDegree;
constexpr std::string_view kPolarisName = "POLARIS";
// Radians by which a root may lie beyond a pole and still be taken as the pole (rounding).
constexpr double kPoleSlack = 1e-12;
}  // namespace

bool IsPolaris(const almanac::Body& body) {
  return body.IsStar() && body.index < almanac::kStarNames.size() &&
         almanac::kStarNames[body.index] == kPolarisName;
}

PolarisLatitude LatitudeByPolaris(double observedAltitude, double gha, double declination,
                                  double drLatitude, double drLongitude, double refraction) {
  PolarisLatitude p;
  const double ho = observedAltitude * kR, d = declination * kR;
  const double t = NormDegreesOf(gha - drLongitude) * kR;
  // sin Ho = a sin L + b cos L = R sin(L + theta).
  const double a = std::sin(d), b = std::cos(d) * std::cos(t);
  const double r = std::hypot(a, b), sinHo = std::sin(ho);
  if (!(r > 0) || !(std::fabs(sinHo) <= r)) return p;
  const double alpha = std::asin(std::fmin(1.0, std::fmax(-1.0, sinHo / r)));
  const double theta = std::atan2(b, a);
  // Of the two families of roots, the one within the poles nearest the DR latitude.
  const double dr = drLatitude * kR, roots[2] = {alpha - theta, kPi - alpha - theta};
  double best = std::numeric_limits<double>::quiet_NaN();
  for (const double root : roots) {
    for (int k = -1; k <= 1; ++k) {
      double l = root + 2.0 * kPi * k;
      if (std::fabs(l) > kPi / 2 + kPoleSlack) continue;
      l = std::fmax(-kPi / 2, std::fmin(kPi / 2, l));
      if (std::isnan(best) || std::fabs(l - dr) < std::fabs(best - dr)) best = l;
    }
  }
  if (std::isnan(best)) return p;
  p.solved = true;
  p.latitude = best / kR;
  // How errors of Ho and of the longitude carry into the latitude.
  const double denominator = a * std::cos(best) - b * std::sin(best);
  p.perHo = std::fabs(std::cos(ho) / denominator);
  p.perLongitude = std::fabs(std::cos(best) * std::cos(d) * std::sin(t) / denominator);
  p.refractionSpread = kRefractionUncertainty * std::fabs(refraction) * 60.0 * p.perHo;
  if (p.latitude < kPolarisLowLatitude) p.trust = PolarisTrust::LowAltitude;
  if (p.latitude > kPolarisHighLatitude) p.trust = PolarisTrust::HighLatitude;
  return p;
}

std::optional<PolarisLatitude> PolarisLatitudeOf(const almanac::Body& body,
                                                 const almanac::AlmanacValues& almanac,
                                                 const Corrections& corrections,
                                                 double drLatitude, double drLongitude) {
  if (!IsPolaris(body)) return std::nullopt;
  return LatitudeByPolaris(corrections.observedAltitude, almanac.gha, almanac.declination,
                           drLatitude, drLongitude, corrections.refraction);
}

}  // namespace nav
